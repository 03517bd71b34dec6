#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/StaticState.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path folder;
    int saves = 0;
};

Store& store() {
    static Store s;
    static StaticReset reset{[] { s = Store{}; }};
    return s;
}

constexpr const char* kFileName = "prefs.json";

bool parseInto(const std::string& text, std::map<std::string, Value, std::less<>>& out,
               std::string& problem) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        problem = "no \"values\" object";
        return false;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        const auto& entry = it.value();
        if (!entry.is_object() || entry.size() != 1) {
            problem = "bad entry \"" + it.key() + "\"";
            return false;
        }
        const auto first = entry.begin();
        const std::string kind = first.key();
        const nlohmann::json& v = first.value();
        if (kind == "int" && v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) {
                problem = "int out of range for \"" + it.key() + "\"";
                return false;
            }
            out[it.key()] = static_cast<int>(n);
        } else if (kind == "float" && v.is_number()) {
            out[it.key()] = v.get<float>();
        } else if (kind == "string" && v.is_string()) {
            out[it.key()] = v.get<std::string>();
        } else {
            problem = "bad entry \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

void setAside(const std::filesystem::path& file, const std::string& problem) {
    std::error_code ec;
    auto aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, ec);
    Debug::warning(str("PlayerPrefs: ", file.string(), " is unreadable (", problem, "); kept as ",
                       aside.string(), ", starting from defaults"));
}

}  // namespace

void PlayerPrefs::open(const std::filesystem::path& dataFolder) {
    Store& s = store();
    s.values.clear();
    s.folder = dataFolder;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const auto file = dataFolder / kFileName;
    if (!std::filesystem::exists(file, ec)) return;

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        setAside(file, "cannot open");
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::map<std::string, Value, std::less<>> loaded;
    std::string problem;
    if (!parseInto(buffer.str(), loaded, problem)) {
        in.close();
        setAside(file, problem);
        return;
    }
    s.values = std::move(loaded);
}

void PlayerPrefs::close() {
    store() = Store{};
}

bool PlayerPrefs::hasKey(std::string_view key) {
    return store().values.contains(key);
}

int PlayerPrefs::getInt(std::string_view key, int defaultValue) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PlayerPrefs::getFloat(std::string_view key, float defaultValue) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PlayerPrefs::getString(std::string_view key, std::string_view defaultValue) {
    auto it = store().values.find(key);
    if (it == store().values.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PlayerPrefs::setInt(std::string_view key, int value) {
    store().values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::setFloat(std::string_view key, float value) {
    store().values.insert_or_assign(std::string(key), value);
}

void PlayerPrefs::setString(std::string_view key, std::string_view value) {
    store().values.insert_or_assign(std::string(key), std::string(value));
}

void PlayerPrefs::deleteKey(std::string_view key) {
    auto it = store().values.find(key);
    if (it != store().values.end()) store().values.erase(it);
}

void PlayerPrefs::deleteAll() {
    store().values.clear();
}

std::filesystem::path PlayerPrefs::filePath() {
    return store().folder.empty() ? std::filesystem::path{} : store().folder / kFileName;
}

int PlayerPrefs::saveCount() {
    return store().saves;
}

bool PlayerPrefs::save() {
    Store& s = store();
    if (s.folder.empty()) return false;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value)) {
            values[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            values[key] = {{"float", *f}};
        } else {
            values[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const nlohmann::json doc = {{"version", 1}, {"values", values}};
    const std::string text = doc.dump(2);

    const auto file = s.folder / kFileName;
    auto temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Debug::error(str("PlayerPrefs: cannot write ", temp.string()));
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        Debug::error(str("PlayerPrefs: writing ", temp.string(), " failed; the previous file is kept"));
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Debug::error(str("PlayerPrefs: cannot replace ", file.string(), ": ", ec.message()));
        return false;
    }
    ++s.saves;
    return true;
}

std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hideaway";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hideaway";
    return std::filesystem::path("hideaway-data");
}

}  // namespace engine
