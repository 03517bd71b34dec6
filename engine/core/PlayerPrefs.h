#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store. Values live in memory; save() writes prefs.json in the data folder
// atomically.
class PlayerPrefs {
public:
    // Loads prefs.json from the folder (created when missing). A missing file is a first launch; an
    // unreadable or corrupt one is set aside as prefs.json.corrupt (then .corrupt.1, .corrupt.2, ...: an
    // earlier one is never overwritten) and the store starts empty. Entries of no known kind are left out
    // and the file is copied aside first; when a damaged file cannot be set aside, nothing is saved over it.
    // A value read as another kind is converted when that is exact (3 and 3.0, "3" and 3); otherwise the
    // default is returned, the stored value kept, and the key named in one log line.
    static void open(const std::filesystem::path& dataFolder);
    // Forgets the folder and every value; save() then does nothing.
    static void close();

    static bool hasKey(std::string_view key);
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    // True when the file was written. A failure is logged with the path and the reason once, not at every
    // save, until a save succeeds again; the previous file is kept.
    static bool save();
    static std::filesystem::path filePath();
    static int saveCount();
};

// $XDG_DATA_HOME/hideaway, else ~/.local/share/hideaway, else ./hideaway-data.
std::filesystem::path defaultDataFolder();

}  // namespace engine
