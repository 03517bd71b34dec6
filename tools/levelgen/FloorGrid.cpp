/*
 * Turns floor rectangles and obstacle footprints into a grid of square cells and finds where a
 * body of a given radius can stand and walk. Each cell holds a floor flag, a clearance capped at
 * maxClearance_ and a reached flag. Add the floors first, then call finishFloors, then add
 * obstacles: addFloor sets clearance back to the cap and would wipe what the later steps lowered.
 * floodFill then marks the cells reached from a start, which isReachable and unreachedPockets
 * read. The rectangle search works on a mask of the caller's and touches none of this state.
 */
#include "tools/levelgen/FloorGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace hideaway::levelgen {

namespace {

// World offset to the footprint's local frame (yaw 0 faces +Z, yaw 90 faces +X).
Vec2 toLocal(const Footprint& f, Vec2 p) {
    // At yaw 90 a world offset of (1, 0) becomes (0, 1), the footprint's front.
    const double yaw = f.yawDegrees * std::numbers::pi / 180;
    const double dx = p.x - f.center.x;
    const double dz = p.z - f.center.z;
    return {dx * std::cos(yaw) - dz * std::sin(yaw), dx * std::sin(yaw) + dz * std::cos(yaw)};
}

}  // namespace

// Zero inside the footprint. A circle uses halfWidth as its radius. For a box the excess past each
// side is combined: half sizes 1 and 0.5 with a local point (4, 4.5) give 3 and 4, so 5.
double Footprint::distanceTo(Vec2 p) const {
    if (kind == Kind::Circle) return std::max(0.0, std::hypot(p.x - center.x, p.z - center.z) - halfWidth);
    const Vec2 local = toLocal(*this, p);
    const double dx = std::max(0.0, std::abs(local.x) - halfWidth);
    const double dz = std::max(0.0, std::abs(local.z) - halfDepth);
    return std::hypot(dx, dz);
}

// A point exactly on the shrunken edge counts as outside.
bool Footprint::contains(Vec2 p, double shrink) const {
    if (kind == Kind::Circle) return std::hypot(p.x - center.x, p.z - center.z) < halfWidth - shrink;
    const Vec2 local = toLocal(*this, p);
    return std::abs(local.x) < halfWidth - shrink && std::abs(local.z) < halfDepth - shrink;
}

void Footprint::bounds(Vec2& min, Vec2& max) const {
    double ex = halfWidth;
    double ez = halfWidth;
    if (kind == Kind::Box) {
        const double yaw = yawDegrees * std::numbers::pi / 180;
        const double c = std::abs(std::cos(yaw));
        const double s = std::abs(std::sin(yaw));
        // Half extents of the upright box around the turned one: half sizes 2 and 1 at yaw 90 give
        // 1 along x and 2 along z.
        ex = halfWidth * c + halfDepth * s;
        ez = halfWidth * s + halfDepth * c;
    }
    min = {center.x - ex, center.z - ez};
    max = {center.x + ex, center.z + ez};
}

// Sizes are rounded up so a partial cell at the far edge is still covered. Clearance starts at 0,
// so cells that never get a floor stay blocked. The arrays are sized from width_ and height_,
// which must stay declared before them.
FloorGrid::FloorGrid(Vec2 min, Vec2 max, double cellSize, double maxClearance)
    : min_(min),
      cellSize_(cellSize),
      maxClearance_(maxClearance),
      width_(static_cast<int>(std::ceil((max.x - min.x) / cellSize))),
      height_(static_cast<int>(std::ceil((max.z - min.z) / cellSize))),
      floor_(static_cast<size_t>(width_) * height_, 0),
      clearance_(static_cast<size_t>(width_) * height_, 0.0f),
      reachable_(static_cast<size_t>(width_) * height_, 0) {}

Vec2 FloorGrid::cellCenter(int x, int z) const {
    return {min_.x + (x + 0.5) * cellSize_, min_.z + (z + 0.5) * cellSize_};
}

// floor is needed because a plain cast would turn -0.5 into cell 0. x and z are written even when
// the answer is false, and addObstacle relies on that.
bool FloorGrid::cellOf(Vec2 p, int& x, int& z) const {
    x = static_cast<int>(std::floor((p.x - min_.x) / cellSize_));
    z = static_cast<int>(std::floor((p.z - min_.z) / cellSize_));
    return x >= 0 && z >= 0 && x < width_ && z < height_;
}

void FloorGrid::addFloor(Vec2 min, Vec2 max) {
    for (int z = 0; z < height_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 c = cellCenter(x, z);
            if (c.x > min.x && c.x < max.x && c.z > min.z && c.z < max.z) {
                floor_[index(x, z)] = 1;
                clearance_[index(x, z)] = static_cast<float>(maxClearance_);
            }
        }
    }
}

void FloorGrid::lowerClearance(int x, int z, double distance) {
    float& c = clearance_[index(x, z)];
    c = std::min(c, static_cast<float>(distance));
}

// Lowers the clearance of floor cells near an edge. An edge is a cell without floor that touches
// one with floor, diagonals included, or a floor cell on the grid's border, beyond which nothing
// is known.
void FloorGrid::finishFloors() {
    const int reach = static_cast<int>(std::ceil(maxClearance_ / cellSize_)) + 1;
    const auto isEdge = [&](int x, int z) {
        if (floor_[index(x, z)]) return false;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int nz = z + dz;
                if (nx >= 0 && nz >= 0 && nx < width_ && nz < height_ && floor_[index(nx, nz)]) return true;
            }
        }
        return false;
    };
    for (int z = 0; z < height_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const bool gridBorder = x == 0 || z == 0 || x == width_ - 1 || z == height_ - 1;
            if (!isEdge(x, z) && !(gridBorder && floor_[index(x, z)])) continue;
            for (int dz = -reach; dz <= reach; ++dz) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    const int nz = z + dz;
                    if (nx < 0 || nz < 0 || nx >= width_ || nz >= height_ || !floor_[index(nx, nz)]) continue;
                    // The floor ends at the near side of the edge cell, half a cell before its
                    // centre. With cells of 0.1, a direct neighbour gets 0.05.
                    const double d = std::max(0.0, std::hypot(dx, dz) * cellSize_ - cellSize_ / 2);
                    lowerClearance(nx, nz, d);
                }
            }
        }
    }
}

void FloorGrid::addObstacle(const Footprint& footprint) {
    Vec2 lo;
    Vec2 hi;
    footprint.bounds(lo, hi);
    int x0, z0, x1, z1;
    // The search area is widened by the cap, since cells further away could not be lowered.
    // Results outside the grid are expected and clamped next.
    cellOf({lo.x - maxClearance_, lo.z - maxClearance_}, x0, z0);
    cellOf({hi.x + maxClearance_, hi.z + maxClearance_}, x1, z1);
    x0 = std::clamp(x0, 0, width_ - 1);
    x1 = std::clamp(x1, 0, width_ - 1);
    z0 = std::clamp(z0, 0, height_ - 1);
    z1 = std::clamp(z1, 0, height_ - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) lowerClearance(x, z, footprint.distanceTo(cellCenter(x, z)));
    }
}

// Forgets the previous fill first, so a start off the grid or too close to an obstacle returns
// false with nothing reachable.
bool FloorGrid::floodFill(Vec2 start, double radius) {
    std::fill(reachable_.begin(), reachable_.end(), 0);
    int sx, sz;
    if (!cellOf(start, sx, sz) || !isWalkable(sx, sz, radius)) return false;
    std::deque<std::pair<int, int>> open{{sx, sz}};
    reachable_[index(sx, sz)] = 1;
    while (!open.empty()) {
        const auto [x, z] = open.front();
        open.pop_front();
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : dirs) {
            const int nx = x + d[0];
            const int nz = z + d[1];
            if (nx < 0 || nz < 0 || nx >= width_ || nz >= height_) continue;
            if (reachable_[index(nx, nz)] || !isWalkable(nx, nz, radius)) continue;
            // Marked when queued, not when taken out, so a cell enters the queue once. Steps go in
            // four directions, which stops the fill from slipping diagonally between two blocked
            // cells.
            reachable_[index(nx, nz)] = 1;
            open.emplace_back(nx, nz);
        }
    }
    return true;
}

bool FloorGrid::isReachable(Vec2 p) const {
    int x, z;
    return cellOf(p, x, z) && isReachable(x, z);
}

// Returns the cell count of each walkable region the last floodFill missed. Pass the same radius
// as that fill, or the regions will not match it.
std::vector<int> FloorGrid::unreachedPockets(double radius) const {
    std::vector<uint8_t> seen(reachable_);
    std::vector<int> pockets;
    for (int z = 0; z < height_; ++z) {
        for (int x = 0; x < width_; ++x) {
            if (seen[index(x, z)] || !isWalkable(x, z, radius)) continue;
            int count = 0;
            std::deque<std::pair<int, int>> open{{x, z}};
            seen[index(x, z)] = 1;
            while (!open.empty()) {
                const auto [cx, cz] = open.front();
                open.pop_front();
                ++count;
                const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& d : dirs) {
                    const int nx = cx + d[0];
                    const int nz = cz + d[1];
                    if (nx < 0 || nz < 0 || nx >= width_ || nz >= height_) continue;
                    if (seen[index(nx, nz)] || !isWalkable(nx, nz, radius)) continue;
                    seen[index(nx, nz)] = 1;
                    open.emplace_back(nx, nz);
                }
            }
            pockets.push_back(count);
        }
    }
    return pockets;
}

// Treats each row as the base of a histogram, where heights counts the set cells upwards from it,
// and uses a stack of rising bars to find the widest span for each height. The mask is stored row
// by row. When nothing fits, best is left untouched.
bool FloorGrid::largestRectangle(const std::vector<uint8_t>& mask, int width, int height, int minSide,
                                 double maxAspect, CellRect& best) {
    std::vector<int> heights(static_cast<size_t>(width) + 1, 0);
    int bestArea = 0;
    for (int z = 0; z < height; ++z) {
        for (int x = 0; x < width; ++x) heights[x] = mask[z * width + x] ? heights[x] + 1 : 0;
        // An extra bar of height 0 forces the stack empty at the end of the row.
        heights[width] = 0;
        std::vector<int> stack;
        for (int x = 0; x <= width; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int h = heights[stack.back()];
                stack.pop_back();
                // The span starts after the last lower bar. Heights 2, 3, 0 give 3 x 1 and then 2
                // x 2, so area 4 wins.
                const int left = stack.empty() ? 0 : stack.back() + 1;
                int w = x - left;
                int usedH = h;
                // A maximal rectangle that is too long is cut down to the longest acceptable part of it.
                w = std::min(w, static_cast<int>(maxAspect * usedH));
                // With maxAspect 3, a span 10 wide and 2 high is cut to 6 by 2. The cut keeps the
                // left column and the bottom row.
                usedH = std::min(usedH, static_cast<int>(maxAspect * w));
                if (w < minSide || usedH < minSide || w * usedH <= bestArea) continue;
                bestArea = w * usedH;
                best = {left, z - usedH + 1, left + w - 1, z};
            }
            stack.push_back(x);
        }
    }
    return bestArea > 0;
}

}  // namespace hideaway::levelgen
