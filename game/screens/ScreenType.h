#pragma once

#include <cstdint>

namespace hideaway {

// One full-screen layer of the interface per phase of the game.
enum class ScreenType : int32_t {
    Start = 0,
    LocationsRoulette = 1,
    Roll = 2,
    Hide = 3,
    Seek = 4,
    Win = 5,
    Lose = 6,
    Shop = 7,
    Tails = 8,
};

const char* ToString(ScreenType type);

}  // namespace hideaway
