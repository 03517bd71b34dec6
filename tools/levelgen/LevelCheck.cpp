/*
 * Lays a level sketch out on a floor grid, fills its regions with rectangular areas and collects
 * in words what is wrong with the result. checkLevel drives it: footprints come first, then the
 * grid with its floors, obstacles and flood fill, then the areas, and last the checks, which read
 * that grid. They all append to one CheckedLevel, and a finding does not end the run, so a single
 * pass can report many problems. The order matters, since growing and judging areas both rest on
 * the reachability the flood fill left behind.
 */
#include "tools/levelgen/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include "tools/levelgen/PropKinds.h"

namespace hideaway::levelgen {

namespace {

// A stream drops trailing zeros, so a point reads "(1.5, -2)"; std::to_string would give six
// decimals.
std::string describe(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.z << ")";
    return s.str();
}

// Two decimals, so area corners land on whole centimetres: 1.2345 becomes 1.23.
double round2(double v) {
    return std::round(v * 100) / 100;
}

// Walls come first, then interiors, then props. A position in the result serves checkOverlaps as
// the item's number, so the list must not be reordered between the two.
std::vector<Footprint> footprintsOf(const LevelSketch& sketch, std::vector<std::string>& problems) {
    std::vector<Footprint> result;
    int wallIndex = 0;
    for (const WallPiece& wall : sketch.walls()) {
        const double dx = wall.to.x - wall.from.x;
        const double dz = wall.to.z - wall.from.z;
        Footprint f;
        f.role = Footprint::Role::Wall;
        f.center = {(wall.from.x + wall.to.x) / 2, (wall.from.z + wall.to.z) / 2};
        f.halfWidth = std::hypot(dx, dz) / 2;
        f.halfDepth = wall.thickness / 2;
        // The footprint's width runs along the wall, so the yaw has to turn the x axis onto it.
        // Positive yaw turns x towards negative z, hence the minus: a wall from (0, 0) to (0, 4)
        // gets atan2(-4, 0), which is -90 degrees, with a halfWidth of 2.
        f.yawDegrees = std::atan2(-dz, dx) * 180 / std::numbers::pi;
        f.label = "wall " + std::to_string(wallIndex++) + " " + describe(wall.from) + "-" + describe(wall.to);
        result.push_back(f);
    }
    for (const Furniture& item : sketch.interiors()) {
        Footprint f;
        f.role = Footprint::Role::Interior;
        f.center = item.position;
        // Just the exact word "cylinder" makes a circle; any other shape is treated as a box.
        f.kind = item.shape == "cylinder" ? Footprint::Kind::Circle : Footprint::Kind::Box;
        f.halfWidth = item.width / 2;
        f.halfDepth = item.depth / 2;
        f.yawDegrees = item.rotation;
        f.label = item.name + " " + describe(item.position);
        result.push_back(f);
    }
    for (const PlacedProp& prop : sketch.props()) {
        const PropKind* kind = findPropKind(prop.type);
        // Without a catalogue entry there is no size to work with, so the prop is reported and
        // left out. It then neither blocks the grid nor takes part in the overlap check.
        if (kind == nullptr) {
            problems.push_back("prop type \"" + prop.type + "\" is not in the catalogue");
            continue;
        }
        Footprint f;
        f.role = Footprint::Role::Prop;
        f.center = prop.position;
        f.kind = kind->isRound() ? Footprint::Kind::Circle : Footprint::Kind::Box;
        f.halfWidth = kind->width / 2;
        f.halfDepth = kind->depth / 2;
        f.yawDegrees = prop.rotation;
        f.label = prop.type + " " + describe(prop.position);
        result.push_back(f);
    }
    return result;
}

// Counts the edges a ray from p towards positive x crosses; an odd count means inside. For the
// square 0..2 and p = (1, 1), the edges at x = 0 and x = 2 both span z = 1, but only the second
// lies to the right, so one flip gives true. An empty polygon gives false, as the loop never runs.
bool pointInPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[j];
        // The one-sided comparison counts a corner on the ray for one of its two edges where the
        // outline passes through, and skips edges of constant z, so b.z - a.z is never zero in the
        // division.
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

// Twice the signed surface of the triangle o, a, b: its sign tells on which side of the line o-a
// the point b lies, and zero means all three are in line.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// True when each segment's ends lie strictly on opposite sides of the other. Any zero means an end
// lies on the other's line, so touching or collinear segments do not count as crossing.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Rejects coinciding corners, three neighbouring corners in line, and edges that cross. The caller
// tests for three corners first; an empty list would pass here.
bool isSimple(const std::vector<Vec2>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (std::abs(poly[i].x - poly[j].x) < 1e-9 && std::abs(poly[i].z - poly[j].z) < 1e-9)
                return false;
        }
        // Three corners in a row make an ear with no surface, which the triangulation stumbles on.
        if (std::abs(cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n])) < 1e-9) return false;
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            // The last edge ends where the first begins, so these two are neighbours as well. With
            // four corners only the pairs 0-2 and 1-3 remain to be tested.
            if (i == 0 && j == n - 1) continue;
            if (segmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return false;
        }
    }
    return true;
}

// For each region, marks the cells an area may use, then repeatedly takes the largest rectangle
// out of that mask. Regions are served in sketch order and share one grid-wide record of taken
// cells, so where two regions overlap the earlier one has first pick.
void growAreas(const LevelSketch& sketch, const FloorGrid& grid, const CheckSettings& s, CheckedLevel& out) {
    std::vector<uint8_t> used(static_cast<size_t>(grid.width()) * grid.height(), 0);
    const Vec2 centre = sketch.spawnerCenter();
    const double keepOff = sketch.spawnerRadius() + 0.9;
    // Rounded up so that the side in cells never falls short: 0.8 at a cell size of 0.05 gives 16,
    // at 0.3 it gives 3.
    const int minSide = static_cast<int>(std::ceil(s.minAreaSide / s.cellSize));
    for (const AreaRegion& region : sketch.regions()) {
        int x0, z0, x1, z1;
        grid.cellOf(region.min, x0, z0);
        grid.cellOf(region.max, x1, z1);
        // A region may reach past the grid, so its cell range is cut to the grid here; the mask
        // still compares cell centres with the region's exact bounds.
        x0 = std::clamp(x0, 0, grid.width() - 1);
        x1 = std::clamp(x1, 0, grid.width() - 1);
        z0 = std::clamp(z0, 0, grid.height() - 1);
        z1 = std::clamp(z1, 0, grid.height() - 1);
        const int w = x1 - x0 + 1;
        const int h = z1 - z0 + 1;
        std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                const int gx = x0 + x;
                const int gz = z0 + z;
                const Vec2 c = grid.cellCenter(gx, gz);
                const bool inRegion =
                    c.x > region.min.x && c.x < region.max.x && c.z > region.min.z && c.z < region.max.z;
                const bool open = grid.isReachable(gx, gz) && grid.clearance(gx, gz) > s.areaClearance;
                const bool offCircle = std::hypot(c.x - centre.x, c.z - centre.z) > keepOff;
                // The mask is indexed within the region's own window of w by h cells, while used
                // is indexed over the whole grid. Mixing the two would mark the wrong cells.
                mask[z * w + x] = inRegion && open && offCircle && !used[grid.index(gx, gz)];
            }
        }
        int grown = 0;
        CellRect rect;
        // The cap is tested before the costly search, and rect is read only after a search that
        // succeeded. Surface is counted in whole cells: at the default size one cell is 0.0025 m2,
        // so 1.5 m2 takes about 600 of them.
        while (grown < region.maxAreas &&
               FloorGrid::largestRectangle(mask, w, h, minSide, s.maxAreaAspect, rect) &&
               rect.cellCount() * s.cellSize * s.cellSize >= s.minAreaSurface) {
            // Corners sit on the centres of the outermost cells, which makes the polygon one cell
            // shorter each way than the rectangle: 20 cells of 0.05 span 0.95.
            const Vec2 lo = grid.cellCenter(x0 + rect.x0, z0 + rect.z0);
            const Vec2 hi = grid.cellCenter(x0 + rect.x1, z0 + rect.z1);
            const double ax = round2(lo.x), az = round2(lo.z), bx = round2(hi.x), bz = round2(hi.z);
            out.areas.push_back({region.type, {{ax, az}, {bx, az}, {bx, bz}, {ax, bz}}});
            // The rectangle's ends are inclusive. Clearing the mask keeps the next round from
            // finding the same floor again; used does that for later regions.
            for (int z = rect.z0; z <= rect.z1; ++z) {
                for (int x = rect.x0; x <= rect.x1; ++x) {
                    mask[z * w + x] = 0;
                    used[grid.index(x0 + x, z0 + z)] = 1;
                }
            }
            ++grown;
        }
        // Only a region that yields nothing is reported; fewer areas than maxAreas is accepted.
        if (grown == 0) {
            out.problems.push_back("region " + region.type + " " + describe(region.min) + "-" +
                                   describe(region.max) + " has no open floor for an area");
        }
    }
}

// Judges hand-drawn and grown areas alike by sampling the grid cells whose centres fall inside
// each polygon, so it must run after growAreas.
void checkAreas(const LevelSketch& sketch, const FloorGrid& grid, CheckedLevel& out) {
    std::set<std::string> present;
    for (size_t i = 0; i < out.areas.size(); ++i) {
        const AreaPolygon& area = out.areas[i];
        const std::string label = "area " + std::to_string(i) + " (" + area.type + ")";
        // Recorded before the shape is judged, so an area with a bad outline is reported for that
        // alone and not also as a missing kind.
        present.insert(area.type);
        if (!isAreaTypeName(area.type)) out.problems.push_back(label + ": unknown area type");
        if (area.points.size() < 3 || !isSimple(area.points)) {
            out.problems.push_back(label + ": not a simple polygon of three or more corners");
            continue;
        }
        int inside = 0, reached = 0, solid = 0;
        for (int z = 0; z < grid.height(); ++z) {
            for (int x = 0; x < grid.width(); ++x) {
                if (!pointInPolygon(area.points, grid.cellCenter(x, z))) continue;
                ++inside;
                if (grid.isReachable(x, z)) ++reached;
                // Solid is narrower than unreached: a cell close to a wall can be open floor and
                // still be too tight for a character.
                if (!grid.isFloor(x, z) || grid.clearance(x, z) <= 0) ++solid;
            }
        }
        // This also keeps the percentages below from dividing by zero.
        if (inside == 0) {
            out.problems.push_back(label + ": covers no floor");
            continue;
        }
        // With 1000 cells inside, 900 reached is enough, while 880 is reported as 88%. The integer
        // division rounds the percentage down.
        if (reached < inside * 0.9) {
            (sketch.isTails() ? out.notes : out.problems)
                .push_back(label + ": only " + std::to_string(100 * reached / inside) +
                           "% of it is reachable from the circle");
        }
        if (solid > inside * 0.02) {
            // The chase arena's one area covers it whole, obstacles included.
            (sketch.isTails() ? out.notes : out.problems)
                .push_back(label + ": " + std::to_string(100 * solid / inside) +
                           "% of it lies in walls or furniture");
        }
    }
    for (const std::string& type : sketch.requiredAreas()) {
        if (!present.contains(type)) out.problems.push_back("no area of kind " + type);
    }
}

// The first pass marks the wall cells, the second lays furniture and props over them, so the walls
// are complete before anything is held against them. Walls are not compared with each other and
// may meet at corners.
void checkOverlaps(const FloorGrid& grid, CheckedLevel& out) {
    const size_t cells = static_cast<size_t>(grid.width()) * grid.height();
    std::vector<uint8_t> wallCells(cells, 0);
    std::vector<int> owner(cells, -1);
    std::set<std::pair<int, int>> reported;
    std::set<int> reportedWall, reportedOutside;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < out.footprints.size(); ++i) {
            const Footprint& f = out.footprints[i];
            const bool isWall = f.role == Footprint::Role::Wall;
            if ((pass == 0) != isWall) continue;
            Vec2 lo, hi;
            f.bounds(lo, hi);
            int x0, z0, x1, z1;
            grid.cellOf(lo, x0, z0);
            grid.cellOf(hi, x1, z1);
            for (int z = std::max(0, z0); z <= std::min(grid.height() - 1, z1); ++z) {
                for (int x = std::max(0, x0); x <= std::min(grid.width() - 1, x1); ++x) {
                    if (!f.contains(grid.cellCenter(x, z), 0.02)) continue;
                    const int cell = grid.index(x, z);
                    if (isWall) {
                        wallCells[cell] = 1;
                        continue;
                    }
                    // insert().second is true only the first time, which keeps an item covering
                    // hundreds of wall cells down to one message.
                    if (wallCells[cell] && reportedWall.insert(static_cast<int>(i)).second)
                        out.problems.push_back(f.label + " stands in a wall");
                    if (!grid.isFloor(x, z) && reportedOutside.insert(static_cast<int>(i)).second)
                        out.problems.push_back(f.label + " stands off the floor");
                    // A cell remembers just the latest item on it: A, B and C stacked there give
                    // A-B and B-C. Items come in rising order, so a pair is always stored lower
                    // number first and cannot turn up mirrored.
                    if (owner[cell] >= 0 && reported.insert({owner[cell], static_cast<int>(i)}).second)
                        out.problems.push_back(f.label + " overlaps " + out.footprints[owner[cell]].label);
                    owner[cell] = static_cast<int>(i);
                }
            }
        }
    }
}

void checkFloors(const LevelSketch& sketch, CheckedLevel& out) {
    const auto& floors = sketch.floors();
    for (size_t i = 0; i < floors.size(); ++i) {
        for (size_t j = i + 1; j < floors.size(); ++j) {
            const double ox =
                std::min(floors[i].max.x, floors[j].max.x) - std::max(floors[i].min.x, floors[j].min.x);
            const double oz =
                std::min(floors[i].max.z, floors[j].max.z) - std::max(floors[i].min.z, floors[j].min.z);
            // The overlap must be positive along both axes. Slabs spanning 0..4 and 4..8 share an
            // edge, giving 0, and pass; 0..4 and 3..8 give 1. The small tolerance absorbs
            // rounding.
            if (ox > 1e-6 && oz > 1e-6)
                out.problems.push_back("floors " + std::to_string(i) + " and " + std::to_string(j) +
                                       " overlap");
        }
    }
    const double width = sketch.boundsMax().x - sketch.boundsMin().x;
    const double depth = sketch.boundsMax().z - sketch.boundsMin().z;
    if (width < 14 || width > 32 || depth < 14 || depth > 32)
        out.problems.push_back("the level's size is off");
}

void checkCircleAndChests(const LevelSketch& sketch, const FloorGrid& grid, const CheckSettings& s,
                          CheckedLevel& out) {
    const Vec2 centre = sketch.spawnerCenter();
    // Reachability is about where a character's centre can be, so the tested disc is wider than
    // the circle by one character radius.
    const double clearRadius = sketch.spawnerRadius() + s.characterRadius;
    bool clear = true;
    for (int z = 0; z < grid.height() && clear; ++z) {
        for (int x = 0; x < grid.width(); ++x) {
            const Vec2 c = grid.cellCenter(x, z);
            if (std::hypot(c.x - centre.x, c.z - centre.z) <= clearRadius && !grid.isReachable(x, z)) {
                clear = false;
                break;
            }
        }
    }
    if (!clear) out.problems.push_back("the spawn circle is not clear all round");
    const CameraShot roll = sketch.rollCamera();
    const Vec2 lo = sketch.boundsMin();
    const Vec2 hi = sketch.boundsMax();
    // Elements 0 and 2 are x and z; the camera's height is not looked at.
    if (roll.position[0] < lo.x + 0.1 || roll.position[0] > hi.x - 0.1 || roll.position[2] < lo.z + 0.1 ||
        roll.position[2] > hi.z - 0.1)
        out.problems.push_back("the roll camera stands outside the level's walls");
    const auto points = sketch.spawnPoints();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!grid.isReachable(points[i]))
            out.problems.push_back("spawn point " + std::to_string(i) + " is unreachable");
    }
    // Tails levels are free of the count, but any chest places they have still go through the loop
    // below.
    if (!sketch.isTails() && (sketch.chests().size() < 3 || sketch.chests().size() > 6))
        out.problems.push_back("a level needs 3 to 6 chest places");
    for (const ChestPlace& chest : sketch.chests()) {
        int x, z;
        // cellOf has to succeed before x and z are used, so it stands first. A clearance of
        // exactly areaClearance is enough here, whereas growAreas asks for more than that.
        if (!grid.cellOf(chest.position, x, z) || !grid.isReachable(x, z) ||
            grid.clearance(x, z) < s.areaClearance)
            out.problems.push_back("chest place " + describe(chest.position) +
                                   " is not on open reachable floor");
    }
}

}  // namespace

// Shoelace formula; the absolute value makes the direction of the corners irrelevant. A 2 by 3
// rectangle sums to 12 or -12 and gives 6, an empty list gives 0.
double polygonSurface(const std::vector<Vec2>& points) {
    double sum = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += points[j].x * points[i].z - points[i].x * points[j].z;
    return std::abs(sum) / 2;
}

CheckedLevel checkLevel(const LevelSketch& sketch, const CheckSettings& s) {
    CheckedLevel out;
    // Only the address is kept, so the sketch must outlive the returned level; levelJson reads
    // through this pointer.
    out.sketch = &sketch;
    out.characterRadius = s.characterRadius;
    out.footprints = footprintsOf(sketch, out.problems);
    // The grid reaches one unit past the bounds, so an item poking out of the level still covers
    // cells there and can be reported as off the floor.
    const Vec2 margin{1, 1};
    out.grid = std::make_unique<FloorGrid>(
        Vec2{sketch.boundsMin().x - margin.x, sketch.boundsMin().z - margin.z},
        Vec2{sketch.boundsMax().x + margin.x, sketch.boundsMax().z + margin.z}, s.cellSize, 1.0);
    FloorGrid& grid = *out.grid;
    for (const FloorSlab& slab : sketch.floors()) grid.addFloor(slab.min, slab.max);
    grid.finishFloors();
    for (const Footprint& f : out.footprints) grid.addObstacle(f);
    // A blocked centre is recorded and the checks go on, so complaints about unreachable places
    // may follow from this one.
    if (!grid.floodFill(sketch.spawnerCenter(), s.characterRadius))
        out.problems.push_back("the spawn circle's centre is blocked");

    // Hand-drawn areas go in first and keep their sketch numbers in the messages; grown ones
    // follow. This assignment replaces the list, so it has to precede growAreas.
    out.areas = sketch.areas();
    growAreas(sketch, grid, s, out);

    const size_t props = sketch.props().size();
    if (!sketch.isTails() && (props < 20 || props > 60))
        out.problems.push_back("a level needs 20 to 60 props, this one has " + std::to_string(props));
    checkFloors(sketch, out);
    checkOverlaps(grid, out);
    checkAreas(sketch, grid, out);
    checkCircleAndChests(sketch, grid, s, out);

    const double cellSurface = s.cellSize * s.cellSize;
    // Pockets are counted in cells: 500 cells of 0.0025 m2 make 1.25 m2 and earn a note, while
    // anything up to 1 m2 is ignored.
    for (int pocket : grid.unreachedPockets(s.characterRadius)) {
        if (pocket * cellSurface > 1.0) {
            std::ostringstream note;
            note << "a pocket of " << pocket * cellSurface << " m2 of floor cannot be reached";
            out.notes.push_back(note.str());
        }
    }
    return out;
}

}  // namespace hideaway::levelgen
