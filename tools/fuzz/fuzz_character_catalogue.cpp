// The character catalogue file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/units/CharacterCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::setStderrEnabled(false);
    std::vector<std::string> problems;
    const auto catalogue = hideaway::CharacterCatalogue::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", problems);
    // An empty catalogue must say so: the game then plays with its plain skin.
    if (catalogue.Empty() && problems.empty()) __builtin_trap();
    for (const auto& skin : catalogue.Skins()) {
        if (skin.name.empty() || catalogue.Find(skin.name) != &skin) __builtin_trap();
    }
    return 0;
}
