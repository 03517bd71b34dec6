// What makes a level read as a place beyond its floor plan: frames and lintels over the doors, windows in the
// outer walls, furniture turned with its back to the nearest wall, and the world outside the building.
#include "tools/levelgen/Dressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace hideaway::levelgen {

namespace {

// Projects p onto the line through a and b and clamps the result to the segment. len is the
// squared length, which saves a root; when a equals b it is 0 and t stays 0, giving the distance
// to a. For p (3, 4), a (0, 0) and b (2, 0), t is 6 / 4, clamped to 1, and the distance to b is
// about 4.12.
double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double len = dx * dx + dz * dz;
    const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len, 0.0, 1.0) : 0.0;
    const double x = a.x + t * dx - p.x, z = a.z + t * dz - p.z;
    return std::sqrt(x * x + z * z);
}

// A hash in place of a generator: the same i and salt give the same number on each run, so a
// level's scenery does not change when it is built again. The unsigned arithmetic wraps by design.
// Results run from 0 to 0.9999 in steps of 0.0001.
double random01(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h % 10000) / 10000.0;
}

// Offsets and sizes both scale with size, so the parts keep touching at any scale. The trunk's
// centre is at half its height, which stands its foot at y = 0. The index i picks the leaf colour
// and has no effect on a pine.
void addTree(Parts& out, double x, double z, double size, int i, bool pine) {
    if (pine) {
        out.push_back(cyl(0.25 * size, 0.8 * size, "#7A4E2D").at(x, 0.4 * size, z));
        out.push_back(cone(1.8 * size, 1.6 * size, "#2D6A4F").at(x, 1.4 * size, z));
        out.push_back(cone(1.4 * size, 1.4 * size, "#40916C").at(x, 2.1 * size, z));
        out.push_back(cone(0.9 * size, 1.1 * size, "#52B788").at(x, 2.8 * size, z));
        return;
    }
    const std::string leaf = i % 3 == 0 ? "#6AB04C" : i % 3 == 1 ? "#4C9A2A" : "#7BC950";
    out.push_back(cyl(0.28 * size, 1.3 * size, "#8B5A2B").at(x, 0.65 * size, z));
    out.push_back(ball(1.7 * size, leaf).at(x, 1.9 * size, z));
    out.push_back(ball(1.1 * size, shade(leaf, 0.12)).at(x - 0.45 * size, 2.3 * size, z + 0.3 * size));
}

void addLamp(Parts& out, double x, double z) {
    out.push_back(cyl(0.12, 3.2, "#455A64").at(x, 1.6, z));
    out.push_back(egg(0.4, 0.25, 0.4, "#FFF3B0").at(x, 3.25, z));
}

// Builds the car around its own origin and turns each offset by yaw about the vertical axis. At
// yaw 90 a local offset of (0, 0, 1) becomes (1, 0, 0), so the car's long Z axis then lies along
// X.
void addCar(Parts& out, double x, double z, double yaw, const std::string& color) {
    const double a = yaw * 3.14159265 / 180;
    auto at = [&](double lx, double ly, double lz) {
        return std::array<double, 3>{x + lx * std::cos(a) + lz * std::sin(a), ly,
                                     z - lx * std::sin(a) + lz * std::cos(a)};
    };
    // Moving a part is not enough, it has to turn with the car as well. The yaw is added to the
    // part's own rotation, which keeps the quarter turn the wheels come with.
    auto put = [&](PartMaker m, double lx, double ly, double lz) {
        const auto p = at(lx, ly, lz);
        out.push_back(
            m.at(p[0], p[1], p[2]).turn(m.part.rotation[0], m.part.rotation[1] + yaw, m.part.rotation[2]));
    };
    put(rbox(1.8, 0.6, 3.8, color), 0, 0.55, 0);
    put(rbox(1.6, 0.55, 2.0, shade(color, 0.1)), 0, 1.1, -0.2);
    // The glass is 0.02 wider than the cabin, so it shows at the sides, but lower and shorter, so
    // the cabin's colour still frames it.
    put(box(1.62, 0.4, 1.8, "#BDE7F7"), 0, 1.1, -0.2);
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.2, 1.2}) put(cyl(0.6, 0.25, "#222222").turn(0, 0, 90), sx * 0.85, 0.3, sz);
}

}  // namespace

// Searches for the wall nearest to the piece's centre and turns the back towards it. With two
// walls equally near, the earlier one in the list wins, because a later one must be strictly
// closer.
double backYaw(const LevelSketch& s, const Furniture& f) {
    // A piece that was given a rotation, or a cylinder, gets no computed turn.
    if (f.rotation != 0 || f.shape == "cylinder") return 0;
    double best = std::numeric_limits<double>::max();
    double yaw = 0;
    for (const WallPiece& w : s.walls()) {
        const double d = segmentDistance(f.position, w.from, w.to);
        if (d >= best) continue;
        best = d;
        const bool alongX = std::abs(w.from.z - w.to.z) < 1e-6;
        if (alongX) {
            // The back is at -Z when the yaw is 0, so a wall at z = 0 behind a piece at z = 0.6
            // needs no turn, while a wall on the +Z side needs 180.
            yaw = w.from.z < f.position.z ? 0 : 180;
        } else {
            // A yaw of -90 carries the back from -Z to +X, where the wall is.
            yaw = w.from.x > f.position.x ? -90 : 90;
        }
    }
    // Far from every wall (an island in a room) it keeps the way it was drawn.
    const double reach = std::max(f.width, f.depth) / 2 + 1.0;
    // A piece of 2 by 0.8 has a reach of 1 + 1 = 2, so a wall 2.5 away leaves it at 0. Without
    // walls best stays at its huge start value and the answer is 0 too.
    return best <= reach ? yaw : 0;
}

Parts wallTrim(const LevelSketch& s) {
    Parts out;
    for (const DoorGap& d : s.doors()) {
        const std::string frame = shade(d.color, -0.35);
        // The opening ends at 2.15, or lower where the wall is low, so that at least 0.1 of wall
        // remains above it. A height of 2.8 leaves 0.65 to fill; a height of 2.0 puts the lintel
        // at 1.9.
        const double lintel = std::min(2.15, d.height - 0.1);
        // Slightly thicker than the wall, so the frame stands out from both faces and does not
        // share a plane with them.
        const double t = d.thickness + 0.05;
        // Parts are modelled with their width along X. For a door in a wall along Z the offset
        // goes to z and the part gets a quarter turn.
        auto place = [&](PartMaker m, double along, double y) {
            if (d.alongX)
                out.push_back(m.at(d.center.x + along, y, d.center.z));
            else
                out.push_back(m.at(d.center.x, y, d.center.z + along).turn(0, 90, 0));
        };
        place(box(d.width + 0.2, d.height - lintel, d.thickness, d.color)
                  .paint(s.walls().empty() ? "" : s.walls().front().pattern),
              0, lintel + (d.height - lintel) / 2);
        place(box(d.width + 0.2, 0.1, t, frame), 0, lintel + 0.05);
        // The posts stand outside the gap and leave its full width free. A gap of 1.0 has posts
        // centred at 0.55 either side, reaching from 0.5 to 0.6, which is also where the 1.2 wide
        // lintel ends.
        for (double side : {-1.0, 1.0})
            place(box(0.1, lintel, t, frame), side * (d.width / 2 + 0.05), lintel / 2);
    }
    if (s.windowSpacing() > 0) {
        const Vec2 lo = s.boundsMin(), hi = s.boundsMax();
        struct Side {
            Vec2 a, b;
        };
        // Each side runs from its lower to its higher corner, which keeps the length positive.
        // Both ends copy the shared coordinate from the same value, so the exact comparison that
        // sets alongX holds.
        const Side sides[] = {{{lo.x, lo.z}, {hi.x, lo.z}},
                              {{lo.x, hi.z}, {hi.x, hi.z}},
                              {{lo.x, lo.z}, {lo.x, hi.z}},
                              {{hi.x, lo.z}, {hi.x, hi.z}}};
        const double height = s.walls().empty() ? 2.8 : s.walls().front().height;
        const double thick = s.walls().empty() ? 0.2 : s.walls().front().thickness;
        for (const Side& side : sides) {
            const bool alongX = side.a.z == side.b.z;
            const double length = alongX ? side.b.x - side.a.x : side.b.z - side.a.z;
            // The whole number of windows that fit is then spread evenly. A side of 10 with a
            // spacing of 3 gets 3 windows, at 1.67, 5 and 8.33. A side shorter than the spacing
            // gets none, and the division by count is never reached.
            const int count = static_cast<int>(length / s.windowSpacing());
            for (int i = 0; i < count; ++i) {
                const double t = (i + 0.5) * length / count;
                const Vec2 at = alongX ? Vec2{side.a.x + t, side.a.z} : Vec2{side.a.x, side.a.z + t};
                const double half = s.windowWidth() / 2 + 0.3;
                bool blocked = false;
                for (const Furniture& f : s.interiors()) {
                    // The margin along the wall is half the window plus 0.3; across it, 1.0, so
                    // furniture standing further into the room does not count. Pieces up to 0.95
                    // high stay below the sill at 1.0 and do not block.
                    const double fx = f.width / 2 + (alongX ? half : 1.0),
                                 fz = f.depth / 2 + (alongX ? 1.0 : half);
                    if (f.height > 0.95 && std::abs(f.position.x - at.x) < fx &&
                        std::abs(f.position.z - at.z) < fz)
                        blocked = true;
                }
                // Both axes use the same margin because a door may lie in either direction. A door
                // 1.0 wide and a window 1.2 wide need 0.5 + 0.9 = 1.4 between centres on at least
                // one axis.
                for (const DoorGap& d : s.doors())
                    if (std::abs(d.center.x - at.x) < d.width / 2 + half &&
                        std::abs(d.center.z - at.z) < d.width / 2 + half)
                        blocked = true;
                if (blocked) continue;
                const double w = s.windowWidth();
                const double top = std::min(2.2, height - 0.3);
                const double bottom = 1.0;
                auto put = [&](PartMaker m, double y) {
                    out.push_back(alongX ? m.at(at.x, y, at.z) : m.at(at.x, y, at.z).turn(0, 90, 0));
                };
                // Each part is thicker than the wall by its own small amount, so the pane shows on
                // both faces, the bars stand out from the pane and the sill stands out furthest.
                put(box(w, top - bottom, thick + 0.02, "#9ED8F0"), (top + bottom) / 2);
                put(box(w + 0.16, 0.08, thick + 0.1, "#FFFFFF"), bottom - 0.04);
                put(box(w + 0.16, 0.08, thick + 0.06, "#FFFFFF"), top + 0.04);
                put(box(0.06, top - bottom, thick + 0.05, "#FFFFFF"), (top + bottom) / 2);
                put(box(w, 0.05, thick + 0.05, "#FFFFFF"), (top + bottom) / 2 + 0.15);
            }
        }
    }
    if (s.outsideKind() == Outside::Courtyard) {
        // Battlements along the top of the outer walls.
        const Vec2 lo = s.boundsMin(), hi = s.boundsMax();
        const double height = s.walls().empty() ? 2.8 : s.walls().front().height;
        const std::string stone = s.walls().empty() ? "#B0A89A" : s.walls().front().color;
        // Blocks of 0.6 every 1.2 leave gaps of the same width. Their centre, 0.22 above the wall
        // top, is a little under half of 0.45, which sinks them slightly into the wall and leaves
        // no slit.
        for (double x = lo.x + 0.4; x < hi.x; x += 1.2) {
            out.push_back(box(0.6, 0.45, 0.3, stone).at(x, height + 0.22, lo.z).paint("bricks"));
            out.push_back(box(0.6, 0.45, 0.3, stone).at(x, height + 0.22, hi.z).paint("bricks"));
        }
        for (double z = lo.z + 0.4; z < hi.z; z += 1.2) {
            out.push_back(box(0.3, 0.45, 0.6, stone).at(lo.x, height + 0.22, z).paint("bricks"));
            out.push_back(box(0.3, 0.45, 0.6, stone).at(hi.x, height + 0.22, z).paint("bricks"));
        }
    }
    return out;
}

Parts outsideDecor(const LevelSketch& s) {
    Parts out;
    const Vec2 lo = s.boundsMin(), hi = s.boundsMax();
    const double cx = (lo.x + hi.x) / 2, cz = (lo.z + hi.z) / 2;
    const double w = hi.x - lo.x, d = hi.z - lo.z;
    // Just below the floor at 0. The slabs laid over one another in the cases below differ by a
    // few thousandths or hundredths in height, since surfaces at equal height would flicker.
    const double ground = -0.03;
    // y is the height of the slab's top; the slab itself hangs 0.1 below it.
    auto groundSlab = [&](double x0, double z0, double x1, double z1, const std::string& color,
                          const std::string& pattern, double y) {
        out.push_back(
            box(x1 - x0, 0.1, z1 - z0, color).at((x0 + x1) / 2, y - 0.05, (z0 + z1) / 2).paint(pattern));
    };
    // Scatters trees round the building by picking a point on the perimeter of its bounds and
    // pushing it outwards by margin plus up to spread. It draws on salt, salt + 1 and salt + 2, so
    // two rings need salts at least 3 apart to be independent.
    auto ring = [&](int count, double margin, double spread, bool pines, int salt) {
        for (int i = 0; i < count; ++i) {
            const double t = random01(i, salt);
            const double m = margin + spread * random01(i, salt + 1);
            const double size = 0.8 + 0.6 * random01(i, salt + 2);
            double x, z;
            const double per = 2 * (w + d);
            double along = t * per;
            // The distance is used up side by side, each condition subtracting the side just
            // passed, so their order matters. With w 10, d 6 and t 0.5, along is 16, then 6, then
            // 0, which is the start of the far side at hi.x.
            if (along < w) {
                x = lo.x + along, z = lo.z - m;
            } else if ((along -= w) < d) {
                x = hi.x + m, z = lo.z + along;
            } else if ((along -= d) < w) {
                x = hi.x - along, z = hi.z + m;
            } else {
                along -= w;
                x = lo.x - m, z = hi.z - along;
            }
            // Where pines are asked for, indexes divisible by 4 still give a broad-leaved tree.
            addTree(out, x, z, size, i, pines && i % 4 != 0);
        }
    };
    switch (s.outsideKind()) {
        case Outside::Sea: {
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#3FA7D6", "water", -0.35);
            // A sandy island with palms off the bow, rocks in the water.
            out.push_back(egg(18, 2.0, 10, "#F4D58D").at(cx + w * 0.5 + 14, -0.5, cz + 10).paint("sand"));
            for (int i = 0; i < 3; ++i) {
                // The three trunks lean by 8, 2 and -4 degrees, and each crown is two flat crossed
                // shapes, turned by a further 60 degrees per palm.
                const double x = cx + w * 0.5 + 11 + i * 3, z = cz + 8 + i * 1.5;
                out.push_back(cyl(0.3, 4.0, "#A0522D").at(x, 2.0, z).turn(0, 0, 8 - i * 6));
                out.push_back(egg(3.0, 0.5, 1.0, "#2D6A4F").at(x, 4.1, z).turn(0, i * 60.0, 10));
                out.push_back(egg(1.0, 0.5, 3.0, "#40916C").at(x, 4.1, z).turn(0, i * 60.0, -10));
            }
            for (int i = 0; i < 6; ++i)
                out.push_back(egg(1.5 + random01(i, 9) * 2, 1.0, 1.4, "#8D99AE")
                                  .at(cx - w * 0.6 - 4 - random01(i, 3) * 20, -0.2, cz - 20 + i * 8));
            break;
        }
        case Outside::Street: {
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#8BC34A", "grass", ground - 0.01);
            groundSlab(lo.x - 3.5, lo.z - 3.5, hi.x + 3.5, hi.z + 3.5, "#C9C5BE", "tiles", ground);
            // The road along the front.
            groundSlab(cx - 120, lo.z - 11.5, cx + 120, lo.z - 3.5, "#55575C", "", ground + 0.002);
            // The road is 8 wide, from 3.5 to 11.5 in front of the building, so 7.5 is its middle.
            // The cars stand 2 to either side of it, facing opposite ways.
            for (double x = cx - 60; x < cx + 60; x += 4)
                out.push_back(box(2.0, 0.02, 0.2, "#F5F5F5").at(x, ground + 0.01, lo.z - 7.5));
            out.push_back(box(240, 0.15, 0.25, "#9E9E9E").at(cx, ground + 0.05, lo.z - 3.5));
            // The extra 0.1 keeps the last lamp when repeated addition lands a hair past hi.x.
            for (double x = lo.x; x <= hi.x + 0.1; x += 7) addLamp(out, x, lo.z - 2.8);
            addCar(out, lo.x + 3, lo.z - 5.5, 90, "#E63946");
            addCar(out, hi.x - 6, lo.z - 9.5, -90, "#1982C4");
            // Four trees from 2 inside one end of the side to 2 inside the other: a depth of 10
            // gives 2, 4, 6 and 8. The opposite row passes i + 1, which shifts its leaf colours.
            for (int i = 0; i < 4; ++i) addTree(out, lo.x - 2.5, lo.z + 2 + i * (d - 4) / 3, 1.0, i, false);
            for (int i = 0; i < 4; ++i)
                addTree(out, hi.x + 2.5, lo.z + 2 + i * (d - 4) / 3, 1.0, i + 1, false);
            ring(26, 6, 14, false, 5);
            break;
        }
        case Outside::Courtyard: {
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#7CB342", "grass", ground - 0.01);
            groundSlab(lo.x - 6, lo.z - 6, hi.x + 6, hi.z + 6, "#A8A29A", "cobbles", ground);
            for (double x : {lo.x - 0.2, hi.x + 0.2})
                for (double z : {lo.z - 0.2, hi.z + 0.2}) {
                    // The roof's centre at 6.0 is the tower's height of 5.0 plus half the cone's
                    // 2.0, so it sits on the rim.
                    out.push_back(cyl(2.4, 5.0, "#B0A89A").at(x, 2.5, z).paint("bricks"));
                    out.push_back(cone(2.8, 2.0, "#C1121F").at(x, 6.0, z));
                }
            ring(22, 9, 16, true, 11);
            break;
        }
        case Outside::Forest: {
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#6DA544", "grass", ground - 0.01);
            ring(60, 1.5, 14, true, 17);
            for (int i = 0; i < 20; ++i) {
                // The angle and the distance use different salts; sharing one would line the
                // bushes up along a spiral.
                const double a = random01(i, 31) * 6.283, r = std::max(w, d) * 0.55 + 2 + random01(i, 32) * 8;
                out.push_back(ball(0.9, "#52B788").at(cx + std::cos(a) * r, 0.3, cz + std::sin(a) * r));
            }
            break;
        }
        case Outside::Garden: {
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#8BC34A", "grass", ground - 0.01);
            groundSlab(lo.x - 3, lo.z - 3, hi.x + 3, hi.z + 3, "#D8C3A5", "cobbles", ground);
            for (double x = lo.x - 2; x <= hi.x + 2; x += 2.0) {
                out.push_back(rbox(1.8, 0.8, 0.8, "#40916C").at(x, 0.4, lo.z - 4));
                // The exact comparison holds on the first pass, where x was set from the same
                // expression, so one ball differs in colour from the rest.
                out.push_back(ball(0.3, x == lo.x - 2 ? "#FF595E" : "#FFCA3A").at(x + 0.5, 0.85, lo.z - 4));
            }
            ring(24, 6, 12, false, 23);
            break;
        }
        case Outside::Field:
            groundSlab(cx - 120, cz - 120, cx + 120, cz + 120, "#8BC34A", "grass", ground - 0.01);
            ring(24, 5, 14, false, 29);
            break;
    }
    return out;
}

}  // namespace hideaway::levelgen
