/*
 * Keeps two maps under one mutex, registered defaults and activated values, and answers lookups
 * from the activated map first. The public methods take the lock, and Find relies on its caller
 * holding it. Getters convert whichever type is stored and return copies, so no pointer into the
 * maps outlives the lock. The mutex is not recursive: a public method that called another while
 * holding it would deadlock.
 */
#include "game/services/RemoteConfigValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hideaway {

namespace {

// Doubles come out with six decimals, so 0.5 becomes "0.500000". The last line may assume a string
// because the other three alternatives have been ruled out.
std::string ToText(const RemoteConfigValues::Value& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&v)) {
        std::string s = std::to_string(*d);
        return s;
    }
    return std::get<std::string>(v);
}

// The whole text must be a number: "12.5" gives 12.5, while "12s" gives nothing.
std::optional<double> ParseDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // strtod sets errno on overflow but does not clear it, so an old error would otherwise reject
    // good text. Text such as "inf" sets no error and is caught by the finite test.
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

void RemoteConfigValues::SetDefault(std::string_view key, Value value) {
    const std::lock_guard lock(mutex_);
    defaults_.insert_or_assign(std::string(key), std::move(value));
}

void RemoteConfigValues::SetActivated(std::string_view key, Value value) {
    const std::lock_guard lock(mutex_);
    activated_.insert_or_assign(std::string(key), std::move(value));
}

// Clearing and refilling under one lock means readers see the old set or the new one, not a
// mixture. A key missing from the new list falls back to its default, and for a repeated key the
// last value wins.
void RemoteConfigValues::Activate(const std::vector<std::pair<std::string, Value>>& values) {
    const std::lock_guard lock(mutex_);
    activated_.clear();
    for (const auto& [key, value] : values) activated_.insert_or_assign(key, value);
}

void RemoteConfigValues::ClearActivated() {
    const std::lock_guard lock(mutex_);
    activated_.clear();
}

// The choice depends on presence alone. If an activated value cannot be converted, the getter
// returns nothing rather than trying the default: "abc" activated over a default of 5 makes
// GetLong empty.
const RemoteConfigValues::Value* RemoteConfigValues::Find(std::string_view key) const {
    if (auto it = activated_.find(key); it != activated_.end()) return &it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

std::optional<bool> RemoteConfigValues::GetBool(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (const bool* b = std::get_if<bool>(v)) return *b;
    if (const int64_t* i = std::get_if<int64_t>(v)) return *i != 0;
    if (const double* d = std::get_if<double>(v)) return *d != 0.0;
    const std::string& s = std::get<std::string>(*v);
    // Text is matched exactly, so "TRUE" or "yes" gives no answer.
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

std::optional<int64_t> RemoteConfigValues::GetLong(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (const int64_t* i = std::get_if<int64_t>(v)) return *i;
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    // Text takes the same route as doubles, so "42.9" gives 42 and "-1.5" gives -1. Long digit
    // strings above 2^53 may be rounded on the way.
    std::optional<double> d;
    if (const double* dv = std::get_if<double>(v)) {
        d = *dv;
    } else {
        d = ParseDouble(std::get<std::string>(*v));
    }
    // The limits sit just inside the 64-bit range, about 9.22e18, because converting a double
    // beyond it is undefined.
    if (!d || *d < -9.2e18 || *d > 9.2e18) return std::nullopt;
    return static_cast<int64_t>(*d);
}

std::optional<double> RemoteConfigValues::GetDouble(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    if (const double* d = std::get_if<double>(v)) return *d;
    if (const int64_t* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    return ParseDouble(std::get<std::string>(*v));
}

std::optional<std::string> RemoteConfigValues::GetString(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    if (!v) return std::nullopt;
    return ToText(*v);
}

bool RemoteConfigValues::HoldsText(std::string_view key) const {
    const std::lock_guard lock(mutex_);
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v);
}

// Defaults come first, then activated keys that have no default, so no key appears twice. Both
// groups are in sorted order, as the maps are.
std::vector<std::string> RemoteConfigValues::Keys() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.push_back(k);
    for (const auto& [k, v] : activated_) {
        if (!defaults_.contains(k)) keys.push_back(k);
    }
    return keys;
}

}  // namespace hideaway
