/*
 * Keeps the last fetch status and its values on disk as one JSON object. Write fills a sibling
 * temporary file and renames it over the target, so a failed write leaves the previous document in
 * place. Read checks in the order size, nesting, shape, then values, and a refusal gives back a
 * default StoredFetch with no values. The values part goes through RemoteDocument both ways, so
 * its limits hold here too.
 */
#include "game/services/RemoteFetchStore.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"

namespace hideaway {

namespace {

using Json = nlohmann::json;

// The values plus their envelope.
constexpr std::uintmax_t MaxStoreBytes = RemoteDocument::MaxBytes + 4096;

constexpr std::pair<FetchStatus, std::string_view> StatusNames[] = {
    {FetchStatus::NoFetchYet, "no_fetch_yet"},
    {FetchStatus::Success, "success"},
    {FetchStatus::Failure, "failure"},
    {FetchStatus::Pending, "pending"},
};

}  // namespace

// Searches the same table that Read uses to turn names back into statuses, so a status added there
// works in both directions.
std::string_view FetchStatusName(FetchStatus status) {
    for (const auto& [s, name] : StatusNames) {
        if (s == status) return name;
    }
    return "unknown";
}

StoredFetch RemoteFetchStore::Read(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    // A missing file leaves `problem` untouched, which is how a caller tells a first launch from a
    // damaged store.
    if (!std::filesystem::exists(file, error)) return {};
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxStoreBytes) {
        problem = error ? "it cannot be read" : "it is too large";
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    // The envelope object adds one level around the values, hence the extra level of depth.
    if (!engine::DataFile::jsonLimitProblem(content, content.size(), RemoteDocument::MaxDepth + 1).empty()) {
        problem = "it nests too deep";
        return {};
    }
    // With exceptions off, malformed text gives a discarded value; that is not an object, so the
    // shape check below refuses it.
    const Json root = Json::parse(content, nullptr, false);
    const auto status = root.is_object() ? root.find("last_fetch_status") : root.end();
    const auto values = root.is_object() ? root.find("values") : root.end();
    if (status == root.end() || !status->is_string() || values == root.end()) {
        problem = "it is not a stored fetch";
        return {};
    }
    StoredFetch fetch;
    // A name not in the table leaves the status at NoFetchYet, while the values are still read.
    for (const auto& [s, name] : StatusNames) {
        if (name == status->get<std::string>()) fetch.status = s;
    }
    std::string valuesProblem;
    if (auto read = RemoteDocument::Read(values->dump(), valuesProblem)) {
        fetch.values = std::move(*read);
    } else {
        problem = "its values are unusable: " + valuesProblem;
        return {};
    }
    return fetch;
}

bool RemoteFetchStore::Write(const std::filesystem::path& file, const StoredFetch& fetch,
                             std::string& problem) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string values = RemoteDocument::Write(fetch.values);
    const std::string text = engine::str("{\"last_fetch_status\":\"", FetchStatusName(fetch.status),
                                         "\",\"values\":", values, "}\n");
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // The flush comes first so that errors in buffered output show up here, before the old
        // file is replaced.
        if (!out) {
            problem = "it cannot be written";
            return false;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        problem = "it cannot be replaced: " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace hideaway
