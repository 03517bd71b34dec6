// The persistent store's file: whatever it holds, opening never crashes, and what was kept survives a save
// and a second open unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        engine::Debug::setStderrEnabled(false);
        // Each input is saved twice with fsync: on a memory file system that costs nothing.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        return base / ("hideaway_fuzz_prefs_" + std::to_string(getpid()));
    }();
    static const bool cleanedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return true;
    }();
    (void)cleanedAtExit;
    return folder;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::open(folder);
    // The keys the game reads, each with every kind.
    for (const char* key : {"Money", "CurrentLevelIndex", "BoughtCharacters", "gdprAccepted"}) {
        (void)engine::PlayerPrefs::getInt(key, -1);
        (void)engine::PlayerPrefs::getFloat(key, -1.0f);
        (void)engine::PlayerPrefs::getString(key, "none");
    }
    if (!engine::PlayerPrefs::save()) __builtin_trap();
    const std::string first = Slurp(folder / "prefs.json");
    engine::PlayerPrefs::open(folder);
    if (!engine::PlayerPrefs::save()) __builtin_trap();
    if (Slurp(folder / "prefs.json") != first) __builtin_trap();
    engine::PlayerPrefs::close();
    return 0;
}
