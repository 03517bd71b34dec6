#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/levelgen/FloorGrid.h"
#include "tools/levelgen/LevelSketch.h"

namespace hideaway::levelgen {

struct CheckSettings {
    double cellSize = 0.05;
    double characterRadius =
        0.5;  // the navmesh keeps 0.35 m off walls, rounded up to its cells, plus voxel slack
    double areaClearance = 0.5;  // hiding points keep this far from anything solid
    double minAreaSide = 0.8;
    double minAreaSurface = 1.5;
    double maxAreaAspect = 8;
};

// The level as it ships (hand-drawn areas plus those grown from its regions) and what the check found.
struct CheckedLevel {
    const LevelSketch* sketch = nullptr;
    std::vector<AreaPolygon> areas;
    std::vector<Footprint> footprints;
    std::unique_ptr<FloorGrid> grid;
    double characterRadius = 0;
    std::vector<std::string> problems;  // the level must not ship with any of these
    std::vector<std::string> notes;     // worth a look, not wrong in themselves
};

CheckedLevel checkLevel(const LevelSketch& sketch, const CheckSettings& settings = {});

double polygonSurface(const std::vector<Vec2>& points);

}  // namespace hideaway::levelgen
