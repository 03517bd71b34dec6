/*
 * Translates area kinds to names and back by searching two arrays that run in parallel.
 */
#include "game/levels/AreaType.h"

namespace hideaway {

namespace {

// Matched to AllAreaTypes by position, not by enum value: Zone_A is 3 but sits at index 1. Both
// lists must change together and keep the same order.
constexpr std::array<std::string_view, AllAreaTypes.size()> Names = {
    "Any",     "Zone_A", "Zone_B", "Zone_C",      "Toilet",      "Kitchen", "LivingRoom",
    "Bedroom", "Dinner", "Hall",   "Supermarket", "ClothesShop", "Arcade",  "Cafe",
    "Pirates", "Castle", "Table",  "Tree",        "China",       "Tent",
};

}  // namespace

std::string_view AreaTypeName(AreaType type) {
    for (size_t i = 0; i < AllAreaTypes.size(); ++i) {
        if (AllAreaTypes[i] == type) return Names[i];
    }
    return "?";
}

std::optional<AreaType> ParseAreaType(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return AllAreaTypes[i];
    }
    return std::nullopt;
}

}  // namespace hideaway
