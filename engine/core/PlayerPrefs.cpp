/*
 * Keeps named integers, numbers and text in memory and stores them as one JSON file in the folder
 * given to open(). open() loads the file into a single process-wide store; the getters convert the
 * held value on each call, and the setters change memory only, until save() writes everything out.
 * A damaged file is moved aside, or copied when part of it loaded, before a save can replace it;
 * if that fails, saving is refused. save() goes through a temporary file that is renamed over the
 * old one.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/StaticState.h"

namespace engine {

namespace {

// Values keep what the file held at full width, so that a value the game never touches is written back as
// it was read, whatever kind the game later asks for.
using Value = std::variant<int64_t, double, std::string>;

// State shared by the functions below. An empty folder means nothing is open, and assigning a
// fresh Store clears values, flags and reported keys together.
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path folder;
    int saves = 0;
    bool saveFailing = false;  // the failure was reported; the next success says so
    bool fileKept = false;     // a damaged file could not be set aside: it must not be overwritten
    std::set<std::string, std::less<>> reportedKeys;
};

Store& store() {
    static Store s;
    static StaticReset reset{[] { s = Store{}; }};
    return s;
}

constexpr const char* kFileName = "prefs.json";
// Damaged files are kept, never overwritten; past this many the store stops saving rather than lose one.
constexpr int kMaxSetAside = 100;

const char* kindName(const Value& value) {
    switch (value.index()) {
        case 0:
            return "an integer";
        case 1:
            return "a number";
        default:
            return "text";
    }
}

std::string describe(const Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return str(*i);
    if (const auto* d = std::get_if<double>(&value)) return str(*d);
    return str("\"", std::get<std::string>(value), "\"");
}

// Gives a double as an integer only when nothing is lost: 3.0 gives 3, while 3.5, NaN and
// infinities give nothing. The range test comes before the cast because casting an out-of-range
// double is undefined.
std::optional<int64_t> wholeNumber(double d) {
    // 2^63 as a double is just past the largest int64.
    if (!std::isfinite(d) || d != std::trunc(d) || std::abs(d) >= 9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(d);
}

std::optional<int64_t> parseInteger(std::string_view text) {
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end check demands that the whole text is a number, so "12px" is refused rather than read
    // as 12.
    if (ec == std::errc{} && end == text.data() + text.size() && !text.empty()) return n;
    return std::nullopt;
}

std::optional<double> parseNumber(std::string_view text) {
    double d = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc{} && end == text.data() + text.size() && !text.empty() && std::isfinite(d)) return d;
    return std::nullopt;
}

// Text is tried as an integer first, which keeps large values exact, and then as a number: "3.0"
// gives 3, "3.5" gives nothing. The result must also fit an int, so 3000000000 gives nothing
// instead of wrapping.
std::optional<int> asInt(const Value& value) {
    std::optional<int64_t> n;
    if (const auto* i = std::get_if<int64_t>(&value)) n = *i;
    if (const auto* d = std::get_if<double>(&value)) n = wholeNumber(*d);
    if (const auto* s = std::get_if<std::string>(&value)) {
        n = parseInteger(*s);
        if (!n) {
            if (const auto d = parseNumber(*s)) n = wholeNumber(*d);
        }
    }
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

// An integer past 2^24 is refused, since 16777217 would come back as 16777216. A finite double, or
// text that holds one, is rounded to float precision instead and refused when it lies beyond the
// float range, as 1e39 does.
std::optional<float> asFloat(const Value& value) {
    std::optional<double> d;
    if (const auto* i = std::get_if<int64_t>(&value)) {
        // Only integers a float holds exactly: money read back must be the money stored.
        const auto f = static_cast<float>(*i);
        if (static_cast<double>(f) == static_cast<double>(*i) && std::abs(*i) <= (int64_t{1} << 24)) d = f;
    }
    if (const auto* v = std::get_if<double>(&value)) {
        // A float comes back as it was set, even one that is not finite: the caller decides about those.
        if (!std::isfinite(*v)) return static_cast<float>(*v);
        d = *v;
    }
    if (const auto* s = std::get_if<std::string>(&value)) d = parseNumber(*s);
    if (!d || !(std::abs(*d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::string asString(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return describe(value);
}

// A value the game cannot use as asked is never replaced in silence: one line per key, kind and open.
template <typename T>
T reportUnusable(std::string_view key, const Value& value, std::string_view wanted, const T& fallback) {
    Store& s = store();
    // The newline keeps key and kind apart in the set entry, so a key asked for as an int and
    // later as a float is reported once for each. Opening or closing the store empties the set.
    if (s.reportedKeys.insert(str(key, '\n', wanted)).second) {
        Debug::warning("PlayerPrefs: \"", key, "\" holds ", kindName(value), " ", describe(value),
                       " that cannot be read as ", wanted, "; using ", fallback,
                       " (the stored value is kept)");
    }
    return fallback;
}

// Entries that cannot be kept are named in `dropped`; the rest load.
bool parseInto(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& problem,
               std::vector<std::string>& dropped) {
    if (const std::string limit = DataFile::jsonLimitProblem(text); !limit.empty()) {
        problem = str("the file ", limit);
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        problem = "no \"values\" object";
        return false;
    }
    for (auto it = values->begin(); it != values->end(); ++it) {
        const auto& entry = it.value();
        // An entry must be an object with exactly one member, such as {"int": 5}; for other shapes
        // first is the end iterator and the entry is dropped below.
        const auto first = entry.is_object() && entry.size() == 1 ? entry.begin() : entry.end();
        const bool knownKind = first != entry.end() &&
                               (first.key() == "int" || first.key() == "float" || first.key() == "string");
        // The value is kept as what it is, whichever kind the entry names: the getters convert.
        const nlohmann::json* v = knownKind ? &first.value() : nullptr;
        // The parser marks non-negative integers as unsigned, so this branch takes the negative
        // ones and the next takes those up to 2^63 - 1.
        if (v && v->is_number_integer() && !v->is_number_unsigned()) {
            out[it.key()] = v->get<int64_t>();
        } else if (v && v->is_number_unsigned() &&
                   v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            out[it.key()] = static_cast<int64_t>(v->get<uint64_t>());
        } else if (v && v->is_number_unsigned()) {
            // An integer above the int64 range is kept as its decimal text, because a double would
            // round a value such as 18446744073709551615.
            out[it.key()] = str(v->get<uint64_t>());
        } else if (v && v->is_number_float()) {
            out[it.key()] = v->get<double>();
        } else if (v && v->is_string()) {
            out[it.key()] = v->get<std::string>();
        } else {
            dropped.push_back(it.key());
        }
    }
    return true;
}

// The first name of prefs.json.corrupt, prefs.json.corrupt.1, ... that is free, or nothing.
std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 0; n < kMaxSetAside; ++n) {
        auto aside = file;
        aside += n == 0 ? std::string(".corrupt") : str(".corrupt.", n);
        if (!std::filesystem::exists(aside, ec) && !ec) return aside;
    }
    return std::nullopt;
}

// Moves (or, for a file that was partly read, copies) the file aside; false when it stays where it is.
bool setAside(const std::filesystem::path& file, const std::string& problem, bool copy) {
    const auto aside = freeAsideName(file);
    std::error_code ec;
    if (aside) {
        // A copy is used when the file parsed but some entries were left out: the original stays
        // in place for later saves to overwrite, and the copy keeps those entries.
        if (copy) {
            std::filesystem::copy_file(file, *aside, ec);
        } else {
            std::filesystem::rename(file, *aside, ec);
        }
    }
    if (!aside || ec) {
        const std::string why = aside ? ec.message() : str(kMaxSetAside, " damaged files are already kept");
        Debug::error("PlayerPrefs: ", file.string(), " is damaged (", problem,
                     ") and could not be kept aside (", why,
                     "); it is left as it is and nothing will be saved over it");
        return false;
    }
    if (copy) {
        Debug::warning("PlayerPrefs: ", file.string(), ": ", problem, "; a copy of the file is kept as ",
                       aside->string());
    } else {
        Debug::warning("PlayerPrefs: ", file.string(), " is unreadable (", problem, "); kept as ",
                       aside->string(), ", starting from defaults");
    }
    return true;
}

void reportSaveFailure(const std::filesystem::path& path, std::string_view step, int error) {
    Store& s = store();
    if (s.saveFailing) return;
    s.saveFailing = true;
    Debug::error("PlayerPrefs: cannot save: ", step, " ", path.string(), " failed (", std::strerror(error),
                 "); the previous file is kept, and this is not repeated until a save succeeds");
}

// Flushes the directory entry, so that the rename in save() lasts through a power loss. This is a
// best effort: the file's own data was flushed earlier, and save() succeeds whatever happens here.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Starts from an empty store, so values set earlier and not saved are gone; only the save count
// carries over. A missing file is normal and leaves the store empty.
void PlayerPrefs::open(const std::filesystem::path& dataFolder) {
    Store& s = store();
    const int saves = s.saves;
    s = Store{};
    s.saves = saves;
    s.folder = dataFolder;
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const auto file = dataFolder / kFileName;
    if (!std::filesystem::exists(file, ec) && !ec) return;

    std::string problem;
    const auto text = DataFile::read(file, problem);
    std::map<std::string, Value, std::less<>> loaded;
    std::vector<std::string> dropped;
    if (!text || !parseInto(*text, loaded, problem, dropped)) {
        // fileKept becomes true when the damaged file is still under its own name; save() then
        // refuses to write over it.
        s.fileKept = !setAside(file, problem, false);
        return;
    }
    if (!dropped.empty()) {
        std::string keys;
        for (const auto& key : dropped) keys += str(keys.empty() ? "" : ", ", "\"", key, "\"");
        s.fileKept = !setAside(file, str("entries of no known kind left out: ", keys), true);
    }
    s.values = std::move(loaded);
}

// Drops changes that were not saved and forgets the folder, so save() returns false until open()
// is called again.
void PlayerPrefs::close() {
    store() = Store{};
}

bool PlayerPrefs::hasKey(std::string_view key) {
    return store().values.contains(key);
}

// The default serves both a missing key and a value that does not convert, but only the second
// case is logged. The stored value stays untouched either way, so a later getString still gives
// it.
int PlayerPrefs::getInt(std::string_view key, int defaultValue) {
    const auto it = store().values.find(key);
    if (it == store().values.end()) return defaultValue;
    if (const auto n = asInt(it->second)) return *n;
    return reportUnusable(key, it->second, "an int", defaultValue);
}

float PlayerPrefs::getFloat(std::string_view key, float defaultValue) {
    const auto it = store().values.find(key);
    if (it == store().values.end()) return defaultValue;
    if (const auto f = asFloat(it->second)) return *f;
    return reportUnusable(key, it->second, "a float", defaultValue);
}

std::string PlayerPrefs::getString(std::string_view key, std::string_view defaultValue) {
    const auto it = store().values.find(key);
    if (it == store().values.end()) return std::string(defaultValue);
    return asString(it->second);
}

void PlayerPrefs::setInt(std::string_view key, int value) {
    store().values.insert_or_assign(std::string(key), int64_t{value});
}

void PlayerPrefs::setFloat(std::string_view key, float value) {
    store().values.insert_or_assign(std::string(key), static_cast<double>(value));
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

// Returns true once the new file is in place. Until the rename the old file is untouched, so a
// failure or crash at an earlier step leaves it whole.
bool PlayerPrefs::save() {
    Store& s = store();
    if (s.folder.empty()) return false;
    const auto file = s.folder / kFileName;
    if (s.fileKept) {
        if (!s.saveFailing) {
            s.saveFailing = true;
            Debug::error("PlayerPrefs: not saved: ", file.string(),
                         " is damaged and could not be kept aside");
        }
        return false;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : s.values) {
        if (const auto* i = std::get_if<int64_t>(&value)) {
            values[key] = {{"int", *i}};
        } else if (const auto* d = std::get_if<double>(&value)) {
            // JSON has no NaN or infinity: the library would write null, which parseInto drops on
            // the next load, so 0 is written. The value in memory keeps what was set.
            values[key] = {{"float", std::isfinite(*d) ? *d : 0.0}};
        } else {
            values[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    const nlohmann::json doc = {{"version", 1}, {"values", values}};
    // Text that is not UTF-8 is written with replacement characters rather than refused.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);

    // The temporary sits in the same folder because rename can replace a file in one step only
    // within one filesystem.
    auto temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        reportSaveFailure(temp, "creating", errno);
        return false;
    }
    size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is treated as a full disk; breaking out
            // keeps the loop from spinning.
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    const char* step = "writing";
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
        step = "flushing";
    }
    // Closed after a failed write or flush too, so the descriptor does not leak. The first error
    // is the one kept, as it names the step that went wrong.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
        step = "closing";
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        reportSaveFailure(temp, step, error);
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // errno is copied before unlink, which may change it.
        error = errno;
        ::unlink(temp.c_str());
        reportSaveFailure(file, "replacing", error);
        return false;
    }
    syncFolder(s.folder);
    if (s.saveFailing) {
        s.saveFailing = false;
        Debug::log("PlayerPrefs: saved ", file.string(), " again");
    }
    ++s.saves;
    return true;
}

// An empty variable counts as unset. With neither set the path is relative, so it depends on the
// working directory.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hideaway";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hideaway";
    return std::filesystem::path("hideaway-data");
}

}  // namespace engine
