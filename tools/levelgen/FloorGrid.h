#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelSketch.h"

namespace hideaway::levelgen {

// The footprint of a wall, a piece of furniture or a prop on the floor plane.
struct Footprint {
    enum class Kind { Box, Circle };
    enum class Role { Wall, Interior, Prop };
    Kind kind = Kind::Box;
    Role role = Role::Interior;
    Vec2 center;
    double halfWidth = 0;  // along the local x axis (or the radius of a circle)
    double halfDepth = 0;  // along the local z axis
    double yawDegrees = 0;
    std::string label;

    double distanceTo(Vec2 p) const;  // 0 inside
    bool contains(Vec2 p, double shrink = 0) const;
    void bounds(Vec2& min, Vec2& max) const;
};

struct CellRect {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // inclusive cell indices
    int cellCount() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
};

// A square-cell raster of the level's floor: where the floor is, how far each cell is from anything solid,
// and which cells a character of a given radius reaches on foot from a start point.
class FloorGrid {
public:
    FloorGrid(Vec2 min, Vec2 max, double cellSize, double maxClearance);

    int width() const { return width_; }
    int height() const { return height_; }
    double cellSize() const { return cellSize_; }
    Vec2 cellCenter(int x, int z) const;
    bool cellOf(Vec2 p, int& x, int& z) const;
    int index(int x, int z) const { return z * width_ + x; }

    void addFloor(Vec2 min, Vec2 max);
    // Call after every floor is in: the floor's own border counts as an obstacle.
    void finishFloors();
    void addObstacle(const Footprint& footprint);

    bool isFloor(int x, int z) const { return floor_[index(x, z)] != 0; }
    float clearance(int x, int z) const { return clearance_[index(x, z)]; }
    bool isWalkable(int x, int z, double radius) const { return isFloor(x, z) && clearance(x, z) > radius; }

    // Marks the cells reachable by a character of this radius from start; false when start itself is blocked.
    bool floodFill(Vec2 start, double radius);
    bool isReachable(int x, int z) const { return reachable_[index(x, z)] != 0; }
    bool isReachable(Vec2 p) const;
    // Connected walkable cells that the flood did not reach, as cell counts of each pocket.
    std::vector<int> unreachedPockets(double radius) const;

    // The largest rectangle of cells accepted by the mask whose sides are at least minSide cells.
    static bool largestRectangle(const std::vector<uint8_t>& mask, int width, int height, int minSide,
                                 double maxAspect, CellRect& best);

private:
    void lowerClearance(int x, int z, double distance);

    Vec2 min_;
    double cellSize_;
    double maxClearance_;
    int width_;
    int height_;
    std::vector<uint8_t> floor_;
    std::vector<float> clearance_;
    std::vector<uint8_t> reachable_;
};

}  // namespace hideaway::levelgen
