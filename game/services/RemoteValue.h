#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hideaway {

class RemoteConfigValues;

// The one way the game reads a tunable value: the remote value while remote values may be used, otherwise the
// built-in default. The two never mix within one read; a remote value that cannot be read as asked falls back
// to the default with a warning.
struct RemoteValue {
    static float GetFloat(std::string_view key, double defaultValue);  // read as double, narrowed
    static double GetDouble(std::string_view key, double defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static int32_t GetInt(std::string_view key, int64_t defaultValue);  // read as long, truncated to 32 bits
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static bool CanUseRemoteValues();
    // Registers every key's built-in default, in the order of the key table.
    static void RegisterDefaults(RemoteConfigValues& values);
};

}  // namespace hideaway
