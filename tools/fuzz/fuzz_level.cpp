// A level file as the game reads it, against the shipped prop catalogue.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/levels/LevelData.h"
#include "game/levels/PropCatalogue.h"

namespace {

const hideaway::PropCatalogue& Catalogue() {
    static const hideaway::PropCatalogue catalogue = [] {
        engine::Debug::setStderrEnabled(false);
        std::vector<std::string> problems;
        return hideaway::PropCatalogue::Load(std::string(HIDEAWAY_SOURCE_DIR) + "/assets/props.json",
                                             problems);
    }();
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto level = hideaway::LevelData::Parse(text, "fuzz.json", "fuzz", Catalogue(), problems);
    if (level) {
        // What the rest of the game may rely on once a level is accepted.
        if (level->floors.empty() ||
            level->spawner.spawnPoints.size() < static_cast<size_t>(level->spawner.amountOfCharacters))
            __builtin_trap();
        if (level->mode == hideaway::LevelMode::HideAndSeek && level->areas.empty()) __builtin_trap();
    }
    return 0;
}
