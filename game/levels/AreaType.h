#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hideaway {

// The kind of an area of a level, and the kinds of area a prop likes to hide in. 0 to 2 are unused.
enum class AreaType : int32_t {
    Any = -1,
    Zone_A = 3,
    Zone_B = 4,
    Zone_C = 5,
    Toilet = 6,
    Kitchen = 7,
    LivingRoom = 8,
    Bedroom = 9,
    Dinner = 10,
    Hall = 11,
    Supermarket = 12,
    ClothesShop = 13,
    Arcade = 14,
    Cafe = 15,
    Pirates = 16,
    Castle = 17,
    Table = 18,
    Tree = 19,
    China = 20,
    Tent = 21,
};

inline constexpr std::array<AreaType, 20> AllAreaTypes = {
    AreaType::Any,         AreaType::Zone_A,      AreaType::Zone_B,  AreaType::Zone_C, AreaType::Toilet,
    AreaType::Kitchen,     AreaType::LivingRoom,  AreaType::Bedroom, AreaType::Dinner, AreaType::Hall,
    AreaType::Supermarket, AreaType::ClothesShop, AreaType::Arcade,  AreaType::Cafe,   AreaType::Pirates,
    AreaType::Castle,      AreaType::Table,       AreaType::Tree,    AreaType::China,  AreaType::Tent,
};

// The enumerator's own name; "?" for a value that is no AreaType.
std::string_view AreaTypeName(AreaType type);
// Exact, case-sensitive names as they are written in level and prop files.
std::optional<AreaType> ParseAreaType(std::string_view name);

}  // namespace hideaway
