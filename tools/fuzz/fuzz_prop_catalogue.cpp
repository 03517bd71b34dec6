// The prop catalogue file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/levels/PropCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::setStderrEnabled(false);
    std::vector<std::string> problems;
    const auto catalogue = hideaway::PropCatalogue::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", problems);
    for (const auto& prop : catalogue.Props()) {
        // Written as a negated comparison so that a NaN width traps too, which size.x <= 0 would
        // let pass. Bounds() is then called for its run alone, its result being dropped.
        if (prop.colors.empty() || prop.areaTypes.empty() || !(prop.size.x > 0.0f)) __builtin_trap();
        (void)prop.Bounds();
    }
    return 0;
}
