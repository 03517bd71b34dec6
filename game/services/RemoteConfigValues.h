#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hideaway {

// The remote configuration service's values: registered defaults overlaid by activated remote values.
// Each value answers as boolean, 64-bit integer, double or string, the way the service's value objects do.
// Activation may come from the services' worker thread, so every access takes the lock.
class RemoteConfigValues {
public:
    using Value = std::variant<bool, int64_t, double, std::string>;

    void SetDefault(std::string_view key, Value value);
    void SetActivated(std::string_view key, Value value);
    // The fetched values replace whatever was activated before.
    void Activate(const std::vector<std::pair<std::string, Value>>& values);
    void ClearActivated();

    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<int64_t> GetLong(std::string_view key) const;
    std::optional<double> GetDouble(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;  // any value, as text
    // True when the key holds a string (a JSON-valued key read from a document holds its JSON text).
    bool HoldsText(std::string_view key) const;
    std::vector<std::string> Keys() const;

private:
    const Value* Find(std::string_view key) const;  // with the lock held

    mutable std::mutex mutex_;

    std::map<std::string, Value, std::less<>> defaults_;
    std::map<std::string, Value, std::less<>> activated_;
};

}  // namespace hideaway
