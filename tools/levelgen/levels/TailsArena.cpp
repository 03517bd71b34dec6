#include "tools/levelgen/levels/Levels.h"

namespace hideaway::levelgen {

// The chase arena: an octagon of walls, four pillars and four low walls to run round, and four bumpers
// between the pillars and the ring the teams start on, so that no run is straight for long.
LevelSketch tailsArenaLevel() {
    LevelSketch s("tails_arena", "Tails Arena", {-11, -11}, {11, 11});
    s.tails();
    s.wallStyle("#EF476F", 2.6, 0.3);
    // The floor follows the cut corners in half-metre strips that end under the corner walls.
    s.floor({-7.5, -11}, {7.5, 11}, "#FFD166", "tiles");
    for (int i = 0; i < 7; ++i) {
        const double x0 = 7.5 + 0.5 * i;
        const double half = 18.5 - (x0 + 0.25);
        s.floor({x0, -half}, {x0 + 0.5, half}, "#FFD166").floor({-x0 - 0.5, -half}, {-x0, half}, "#FFD166");
    }
    s.outerWalls();
    // Corners cut off so that nobody gets cornered.
    s.wall({-11, -7.5}, {-7.5, -11})
        .wall({7.5, -11}, {11, -7.5})
        .wall({11, 7.5}, {7.5, 11})
        .wall({-7.5, 11}, {-11, 7.5});

    for (const Vec2& p : {Vec2{-5.5, -5.5}, Vec2{5.5, -5.5}, Vec2{5.5, 5.5}, Vec2{-5.5, 5.5}})
        s.cylinder("Pillar", p, 1.0, 2.0, "#06D6A0");
    for (const Vec2& p : {Vec2{-3.8, -3.8}, Vec2{3.8, -3.8}, Vec2{3.8, 3.8}, Vec2{-3.8, 3.8}})
        s.cylinder("Bumper", p, 0.8, 0.8, "#FF9F1C");
    s.box("Low Wall", {0, 7.5}, 3.0, 1.0, 0.6, "#118AB2")
        .box("Low Wall", {0, -7.5}, 3.0, 1.0, 0.6, "#118AB2")
        .box("Low Wall", {7.5, 0}, 3.0, 1.0, 0.6, "#118AB2", 90)
        .box("Low Wall", {-7.5, 0}, 3.0, 1.0, 0.6, "#118AB2", 90);

    s.area("Zone_A", {{-10.5, -7.4},
                      {-7.4, -10.5},
                      {7.4, -10.5},
                      {10.5, -7.4},
                      {10.5, 7.4},
                      {7.4, 10.5},
                      {-7.4, 10.5},
                      {-10.5, 7.4}});
    // Spread out inside the bumpers, so that nobody starts within reach of a tail.
    s.spawner({0, 0}, 3.8);
    return s;
}

}  // namespace hideaway::levelgen
