/*
 * Collects the eight hide-and-seek levels; their order here becomes the order in index.json, and
 * main appends the tails arena after them.
 */
#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

std::vector<LevelSketch> progressionLevels() {
    std::vector<LevelSketch> levels;
    levels.push_back(flatLevel());
    levels.push_back(supermarketLevel());
    levels.push_back(clothesShopLevel());
    levels.push_back(arcadeLevel());
    levels.push_back(cafeLevel());
    levels.push_back(pirateShipLevel());
    levels.push_back(castleLevel());
    levels.push_back(campLevel());
    return levels;
}

}  // namespace hideaway::levelgen
