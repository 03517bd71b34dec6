/*
 * Names the stages the game can be in, with fixed numeric values, and declares the lookup of a
 * stage's name.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace hideaway {

enum class Stages : int32_t {
    Menu = 0,
    LocationsRoulette = 1,
    Roll = 2,
    Seek = 3,
    Win = 4,
    Lose = 5,
    HideBot = 6,
    HidePlayer = 7,
    SeekBot = 8,
    SeekPlayer = 9,
    Empty = 10,
    Tails = 11,
    TailsWin = 12,
    TailsLose = 13,
};

std::string_view StageName(Stages stage);

}  // namespace hideaway
