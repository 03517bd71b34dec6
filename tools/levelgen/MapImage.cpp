/*
 * Draws a checked level as a PNG with one pixel per grid cell. writeMap paints layers over one
 * another in a fixed order: floors, unreachable cells, areas, footprints, spawn circle, chests and
 * border ticks, so a later layer hides an earlier one. Colours stay as doubles while the layers
 * blend and become bytes only at the end. The stb implementation is compiled here, so no other
 * source file linked with this one may define its macro too.
 */
#include "tools/levelgen/MapImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "tools/levelgen/PropKinds.h"

namespace hideaway::levelgen {

namespace {

using Rgb = std::array<double, 3>;

Rgb parseColor(const std::string& hex) {
    // Text that is not a hash and six more characters becomes magenta, so a wrong colour stands
    // out on the map.
    if (hex.size() != 7 || hex[0] != '#') return {1, 0, 1};
    const auto channel = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2)};
}

// Blends linearly: t = 0 gives a and t = 1 gives b.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Rgb kindColor(const std::string& type) {
    // The hash gives a type the same tint throughout a run, but another standard library may give
    // another tint, and two types can share one.
    const size_t h = std::hash<std::string>{}(type);
    const double hue = static_cast<double>(h % 360);
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 60, 6);
        return 1 - std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    // Converts the hue to a fully saturated colour. Hue 0 gives (1, 0, 0) and hue 120 gives (0, 1,
    // 0).
    return {f(5), f(3), f(1)};
}

// Counts the edges crossed by a ray from p towards +X; an odd count means inside. An empty polygon
// contains nothing.
bool inPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // The first test passes only if the edge's ends lie on different sides of p.z, so the
        // division below it cannot be by zero. Using the same strict comparison for both ends
        // counts a shared corner once.
        if ((poly[i].z > p.z) != (poly[j].z > p.z) &&
            p.x < (poly[j].x - poly[i].x) * (p.z - poly[i].z) / (poly[j].z - poly[i].z) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool writeMap(const CheckedLevel& level, const std::string& path) {
    const FloorGrid& grid = *level.grid;
    const LevelSketch& sketch = *level.sketch;
    const int w = grid.width();
    const int h = grid.height();
    std::vector<Rgb> image(static_cast<size_t>(w) * h, Rgb{0.12, 0.12, 0.14});
    // Image rows run downwards, so z is flipped to put +Z at the top: with h = 100, z = 0 lands in
    // row 99.
    const auto at = [&](int x, int z) -> Rgb& { return image[static_cast<size_t>(h - 1 - z) * w + x]; };

    for (const FloorSlab& slab : sketch.floors()) {
        const Rgb color = parseColor(slab.color);
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                const Vec2 c = grid.cellCenter(x, z);
                if (c.x > slab.min.x && c.x < slab.max.x && c.z > slab.min.z && c.z < slab.max.z)
                    at(x, z) = color;
            }
        }
    }
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            // Cells too tight for a character are left alone; otherwise every wall would get a red
            // fringe. Red marks only space that is wide enough but cut off.
            if (grid.isFloor(x, z) && grid.clearance(x, z) > level.characterRadius && !grid.isReachable(x, z))
                at(x, z) = mix(at(x, z), {1, 0, 0}, 0.6);
        }
    }
    for (const AreaPolygon& area : level.areas) {
        const Rgb tint = kindColor(area.type);
        // The whole mask is filled first because the edge test below reads neighbours on all four
        // sides.
        std::vector<uint8_t> inside(static_cast<size_t>(w) * h, 0);
        for (int z = 0; z < h; ++z)
            for (int x = 0; x < w; ++x) inside[z * w + x] = inPolygon(area.points, grid.cellCenter(x, z));
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                if (!inside[z * w + x]) continue;
                // The border checks come first so that the neighbour lookups never index outside
                // the mask.
                const bool edge = x == 0 || z == 0 || x == w - 1 || z == h - 1 || !inside[z * w + x - 1] ||
                                  !inside[z * w + x + 1] || !inside[(z - 1) * w + x] ||
                                  !inside[(z + 1) * w + x];
                at(x, z) = edge ? mix(tint, {0, 0, 0}, 0.3) : mix(at(x, z), tint, 0.35);
            }
        }
    }
    const auto fill = [&](const Footprint& f, const Rgb& color, bool outline) {
        Vec2 lo, hi;
        f.bounds(lo, hi);
        int x0, z0, x1, z1;
        grid.cellOf(lo, x0, z0);
        grid.cellOf(hi, x1, z1);
        // The one-cell margin allows for rounding in cellOf, and the clamping keeps footprints
        // that reach past the grid from writing outside the image.
        for (int z = std::max(0, z0 - 1); z <= std::min(h - 1, z1 + 1); ++z) {
            for (int x = std::max(0, x0 - 1); x <= std::min(w - 1, x1 + 1); ++x) {
                const Vec2 c = grid.cellCenter(x, z);
                if (f.contains(c)) {
                    at(x, z) =
                        outline && !f.contains(c, grid.cellSize() * 1.5) ? Rgb{0.05, 0.05, 0.05} : color;
                }
            }
        }
    };
    // Footprints carry no link to their source, so this relies on their order: walls, then
    // interiors, then props, each as in the sketch. With 10 walls and 5 interiors, index 17 is
    // prop 2.
    size_t index = 0;
    for (const Footprint& f : level.footprints) {
        Rgb color{0.3, 0.3, 0.3};
        if (f.role == Footprint::Role::Wall) {
            color = mix(parseColor(sketch.walls()[index].color), {0, 0, 0}, 0.45);
        } else if (f.role == Footprint::Role::Interior) {
            color = parseColor(sketch.interiors()[index - sketch.walls().size()].color);
        } else {
            const size_t p = index - sketch.walls().size() - sketch.interiors().size();
            // An unknown prop type keeps the default grey.
            if (const PropKind* kind = findPropKind(sketch.props()[p].type))
                color = parseColor(kind->colors.front());
        }
        fill(f, color, f.role != Footprint::Role::Wall);
        ++index;
    }
    const auto disc = [&](Vec2 centre, double radius, const Rgb& color, bool ring) {
        for (int z = 0; z < h; ++z) {
            for (int x = 0; x < w; ++x) {
                const Vec2 c = grid.cellCenter(x, z);
                const double d = std::hypot(c.x - centre.x, c.z - centre.z);
                // A ring covers one cell size on either side of the radius; a disc fills
                // everything within it.
                if (ring ? std::abs(d - radius) < grid.cellSize() : d < radius) at(x, z) = color;
            }
        }
    };
    disc(sketch.spawnerCenter(), sketch.spawnerRadius(), {1, 1, 1}, true);
    disc(sketch.spawnerCenter(), 0.12, {1, 1, 1}, false);
    for (const Vec2& p : sketch.spawnPoints()) disc(p, 0.35, {0.85, 0.1, 0.85}, false);
    for (const ChestPlace& chest : sketch.chests()) {
        Footprint f;
        f.center = chest.position;
        f.halfWidth = 0.35;
        f.halfDepth = 0.25;
        f.yawDegrees = chest.rotation;
        fill(f, {1.0, 0.8, 0.0}, true);
    }
    // A one-metre tick grid along the border to read coordinates off the picture.
    for (int z = 0; z < h; ++z) {
        for (int x = 0; x < w; ++x) {
            const Vec2 c = grid.cellCenter(x, z);
            // A tick needs a cell centre less than half a cell from a whole metre, and reaches six
            // pixels in from the border.
            const bool tickX = std::abs(c.x - std::round(c.x)) < grid.cellSize() / 2 && (z < 6 || z >= h - 6);
            const bool tickZ = std::abs(c.z - std::round(c.z)) < grid.cellSize() / 2 && (x < 6 || x >= w - 6);
            if (tickX || tickZ) at(x, z) = {1, 1, 1};
        }
    }

    std::vector<uint8_t> pixels(image.size() * 3);
    for (size_t i = 0; i < image.size(); ++i) {
        // Adding 0.5 before the cast rounds to the nearest byte, so 0.5 becomes 128 rather than
        // 127.
        for (int c = 0; c < 3; ++c)
            pixels[i * 3 + c] = static_cast<uint8_t>(std::clamp(image[i][c], 0.0, 1.0) * 255 + 0.5);
    }
    return stbi_write_png(path.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
}

}  // namespace hideaway::levelgen
