#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

std::vector<LevelSketch> progressionLevels() {
    std::vector<LevelSketch> levels;
    levels.push_back(flatLevel());
    levels.push_back(supermarketLevel());
    levels.push_back(clothesShopLevel());
    levels.push_back(arcadeLevel());
    return levels;
}

LevelSketch tailsArenaLevel() {
    LevelSketch s("tails_arena", "Tails Arena", {-11, -11}, {11, 11});
    s.tails();
    s.floor({-11, -11}, {11, 11}, "#FFD166");
    s.outerWalls();
    s.spawner({0, 0}, 3);
    s.area("Zone_A", {{-10.5, -10.5}, {10.5, -10.5}, {10.5, 10.5}, {-10.5, 10.5}});
    return s;
}

}  // namespace hideaway::levelgen
