#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/services/RemoteDocument.h"

namespace hideaway {

// The status of the last fetch, kept across launches with the values it brought.
enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
std::string_view FetchStatusName(FetchStatus status);

struct StoredFetch {
    FetchStatus status = FetchStatus::NoFetchYet;
    RemoteDocument::Values values;
};

// The last fetch in the data folder, as one JSON file written atomically.
struct RemoteFetchStore {
    // A missing file is no fetch yet; an unreadable one is the same, with the reason in `problem`.
    static StoredFetch Read(const std::filesystem::path& file, std::string& problem);
    static bool Write(const std::filesystem::path& file, const StoredFetch& fetch, std::string& problem);
};

}  // namespace hideaway
