#pragma once

#include <vector>

#include "tools/levelgen/LevelSketch.h"

namespace hideaway::levelgen {

LevelSketch flatLevel();
LevelSketch supermarketLevel();
LevelSketch clothesShopLevel();
LevelSketch arcadeLevel();
LevelSketch cafeLevel();
LevelSketch pirateShipLevel();
LevelSketch castleLevel();
LevelSketch campLevel();
LevelSketch tailsArenaLevel();

// The hide-and-seek levels in the order the player meets them.
std::vector<LevelSketch> progressionLevels();

}  // namespace hideaway::levelgen
