// The level index, in a folder beside links to the shipped level files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "game/levels/LevelData.h"
#include "game/levels/PropCatalogue.h"

namespace {

struct Setup {
    std::filesystem::path assets;
    hideaway::PropCatalogue catalogue;
};

// The static local is built on the first call and shared by later ones. The folder name carries
// the process id, so fuzzers running side by side do not write over one another's index.
const Setup& Prepare() {
    static const Setup setup = [] {
        engine::Debug::setStderrEnabled(false);
        const std::filesystem::path shipped = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets";
        Setup s;
        s.assets =
            std::filesystem::temp_directory_path() / ("hideaway_fuzz_index_" + std::to_string(getpid()));
        std::filesystem::create_directories(s.assets / "levels");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "levels")) {
            // The shipped index must not be linked: the fuzz target writes to that name, and the
            // write would follow the link into the shipped file.
            if (entry.path().filename() == "index.json") continue;
            // With an error code a link that already exists does not throw.
            std::error_code ec;
            std::filesystem::create_symlink(entry.path(), s.assets / "levels" / entry.path().filename(), ec);
        }
        std::vector<std::string> problems;
        s.catalogue = hideaway::PropCatalogue::Load(shipped / "props.json", problems);
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& setup = Prepare();
    // Registered once the setup is complete, so that it runs before the setup is destroyed.
    static const bool cleanedAtExit = std::atexit([] {
                                          std::error_code ec;
                                          std::filesystem::remove_all(Prepare().assets, ec);
                                      }) == 0;
    (void)cleanedAtExit;
    {
        // The block closes the stream, so the bytes are on file before Load opens it, and
        // truncation drops the tail of a longer earlier input.
        std::ofstream out(setup.assets / "levels" / "index.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto library = hideaway::LevelLibrary::Load(setup.assets, setup.catalogue);
    // MaxLevels is the cap a loaded library has to respect, however many entries the index lists.
    if (library.levels.size() > hideaway::LevelLibrary::MaxLevels) __builtin_trap();
    return 0;
}
