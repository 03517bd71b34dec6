/*
 * Builds each loaded level in a scene of its own, asks the navigation mesh whether its areas and
 * spawn points can be walked to, and can paint a top-down PNG of it. InspectLevels runs Inspect
 * and then Print, and turns the report into an exit code. For one level, Inspect seeds the random
 * generator, builds the object tree, measures the areas, checks reachability and then draws the
 * map. These steps share the engine's active scene and mesh, so they have to finish before the
 * next scene is loaded.
 */
#include "game/levels/LevelInspector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

// Static, so that another PNG writer elsewhere in the program cannot clash with this one.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/levels/ChestPlaces.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelGeometry.h"
#include "game/levels/PolygonLocation.h"
#include "game/levels/PropCatalogue.h"
#include "game/levels/SpawnerLayout.h"

namespace hideaway {

namespace {

// Put back before each level is built, so the points tried in one level do not depend on how many
// random numbers the levels before it used.
constexpr uint32_t InspectionSeed = 20240601u;
constexpr float MapMargin = 0.5f;  // metres around the bounds
constexpr int MaxMapSide = 4096;   // pixels

// ---- reachability ----

std::optional<glm::vec3> OnMesh(const glm::vec3& point) {
    engine::NavMeshHit hit;
    // The point handed back is the one the mesh reports, not the one asked about, so paths start
    // and end on the mesh. Both the call and the hit have to succeed.
    if (!engine::NavMesh::samplePosition(point, hit, 0.0f, engine::NavMesh::AllAreas) || !hit.hit) {
        return std::nullopt;
    }
    return hit.position;
}

// The target is put on the mesh here, but `from` is used as it is, so callers pass a point that
// OnMesh has returned. A path that stops short of the target counts as a failure, as its status is
// not PathComplete.
bool Reaches(const glm::vec3& from, const glm::vec3& to, engine::NavMeshPath& path) {
    const auto end = OnMesh(to);
    if (!end) return false;
    return engine::NavMesh::calculatePath(from, *end, engine::NavMesh::AllAreas, path) &&
           path.status == engine::NavMeshPathStatus::PathComplete;
}

template <typename T>
void CollectInChildren(const engine::GameObject& root, std::vector<T*>& out) {
    root.getComponentsInChildren(out, true);
}

// ---- the map ----

struct Rgb {
    float r, g, b;
};

Rgb FromVec(const glm::vec3& c) {
    return {c.r, c.g, c.b};
}
Rgb Darker(const Rgb& c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

// The position of the type in AllAreaTypes picks the colour, so the palette needs an entry for
// each position, and reordering that list recolours the maps. A type that is not in the list gets
// the first colour.
Rgb AreaColor(AreaType type) {
    static constexpr std::array<Rgb, 20> palette = {{
        {0.90f, 0.90f, 0.90f}, {0.95f, 0.35f, 0.35f}, {0.35f, 0.75f, 0.35f}, {0.35f, 0.45f, 0.95f},
        {0.55f, 0.85f, 0.95f}, {0.98f, 0.70f, 0.20f}, {0.70f, 0.40f, 0.90f}, {0.95f, 0.50f, 0.75f},
        {0.60f, 0.80f, 0.30f}, {0.95f, 0.85f, 0.30f}, {0.30f, 0.80f, 0.75f}, {0.85f, 0.45f, 0.25f},
        {0.50f, 0.30f, 0.80f}, {0.65f, 0.45f, 0.30f}, {0.25f, 0.55f, 0.65f}, {0.60f, 0.60f, 0.60f},
        {0.80f, 0.60f, 0.45f}, {0.20f, 0.60f, 0.25f}, {0.90f, 0.30f, 0.55f}, {0.75f, 0.75f, 0.35f},
    }};
    for (size_t i = 0; i < AllAreaTypes.size(); ++i) {
        if (AllAreaTypes[i] == type) return palette[i];
    }
    return palette[0];
}

// A picture held as float colours, row by row from the top left corner. Shapes are blended
// straight over what is already there, so the order of the drawing calls decides what stays
// visible. Drawing outside the picture is clipped, and colours are rounded to bytes in Write
// alone.
class MapCanvas {
public:
    MapCanvas(const glm::vec2& worldMin, const glm::vec2& worldMax, float pixelsPerMetre)
        : origin(worldMin.x, worldMax.y), scale(pixelsPerMetre) {
        // Rounded up so that a part of a pixel at the far edge still gets a column or row: 6.01 m
        // at 40 pixels per metre is 240.4, so 241 pixels. Empty bounds still give one pixel.
        width = std::max(1, static_cast<int>(std::ceil((worldMax.x - worldMin.x) * scale)));
        height = std::max(1, static_cast<int>(std::ceil((worldMax.y - worldMin.y) * scale)));
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgb{0.16f, 0.17f, 0.19f});
    }

    // Seen from above: +X to the right, +Z up the picture.
    glm::vec2 ToPixel(const glm::vec3& world) const {
        // The z axis is flipped because rows count downwards. With the origin at (-5, 8) and 40
        // pixels per metre, world x -4 and z 7 land on pixel (40, 40).
        return {(world.x - origin.x) * scale, (origin.y - world.z) * scale};
    }

    // Tests the centre of each pixel in the polygon's bounding box. A pixel is blended at most
    // once per call, so a translucent fill comes out even where a chain of stamps would not.
    void FillPolygon(const std::vector<glm::vec2>& points, const Rgb& color, float alpha) {
        if (points.size() < 3) return;
        glm::vec2 lo = points[0], hi = points[0];
        for (const glm::vec2& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The box is cut to the picture. A polygon wholly outside leaves the first index above the
        // last, and the loops do not run.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(hi.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (Inside(points, {x + 0.5f, y + 0.5f})) Blend(x, y, color, alpha);
            }
        }
    }

    void FillCircle(const glm::vec2& center, float radius, const Rgb& color, float alpha) {
        // The casts cut off the fraction, and the extra pixel on each side makes up for it; the
        // distance test below decides which pixels are painted.
        const int x0 = std::max(0, static_cast<int>(center.x - radius - 1));
        const int x1 = std::min(width - 1, static_cast<int>(center.x + radius + 1));
        const int y0 = std::max(0, static_cast<int>(center.y - radius - 1));
        const int y1 = std::min(height - 1, static_cast<int>(center.y + radius + 1));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center) <= radius) Blend(x, y, color, alpha);
            }
        }
    }

    // Draws a row of stamps about half a pixel apart, both ends included: 10 pixels give 20 steps
    // and 21 stamps. Neighbouring stamps often hit the same pixel, so an alpha below 1 builds up;
    // two hits at 0.8 leave 4% of the old colour.
    void Line(const glm::vec2& a, const glm::vec2& b, float thickness, const Rgb& color, float alpha = 1.0f) {
        const float length = glm::length(b - a);
        // At least one step, so that two equal points do not divide by zero below.
        const int steps = std::max(1, static_cast<int>(length * 2.0f));
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
            Stamp(p, thickness * 0.5f, color, alpha);
        }
    }

    void Ring(const glm::vec2& center, float radius, float thickness, const Rgb& color) {
        // 6.3 times the radius is about the circumference, which makes each chord roughly one
        // pixel long: radius 10 gives 63 chords. Small rings keep 16 so that they still look
        // round.
        const int steps = std::max(16, static_cast<int>(radius * 6.3f));
        for (int i = 0; i < steps; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(steps);
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(steps);
            Line(center + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                 center + radius * glm::vec2(std::cos(a1), std::sin(a1)), thickness, color);
        }
    }

    bool Write(const std::filesystem::path& file) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(pixels.size() * 3);
        for (const Rgb& p : pixels) {
            for (float channel : {p.r, p.g, p.b}) {
                // Clamped before the conversion, since a value outside 0 to 255 would not fit the
                // byte. A channel of 0.35 becomes 89.
                bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
        // Three channels a pixel and no padding, so a row is width * 3 bytes long. The library
        // returns zero on failure.
        return stbi_write_png(file.string().c_str(), width, height, 3, bytes.data(), width * 3) != 0;
    }

    float Scale() const { return scale; }

private:
    // Counts the edges that a ray from p towards +x crosses; an odd count means inside. In the
    // square from (0, 0) to (4, 4), the point (1, 1) crosses the right edge alone and is inside.
    // Where a polygon overlaps itself the count can be even, and that part stays unpainted.
    static bool Inside(const std::vector<glm::vec2>& polygon, const glm::vec2& p) {
        bool inside = false;
        // j trails i by one and starts at the last point, which brings in the closing edge.
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            const glm::vec2& a = polygon[i];
            const glm::vec2& b = polygon[j];
            // The first half passes just for edges whose ends lie on different sides of p's row,
            // so a horizontal edge never reaches the division by b.y - a.y.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }

    void Stamp(const glm::vec2& center, float radius, const Rgb& color, float alpha) {
        // A circle this small can fall between pixel centres, as a pixel's corner is about 0.71
        // from the nearest ones, and would leave gaps in thin lines. So the pixel under the point
        // is painted instead: thickness 1 has radius 0.5 and comes here, thickness 2 goes to
        // FillCircle.
        if (radius <= 0.75f) {
            const int x = static_cast<int>(std::floor(center.x));
            const int y = static_cast<int>(std::floor(center.y));
            if (x >= 0 && y >= 0 && x < width && y < height) Blend(x, y, color, alpha);
            return;
        }
        FillCircle(center, radius, color, alpha);
    }

    // Moves the pixel towards the colour by the share alpha: 1 replaces it, 0 leaves it. The index
    // is not checked here, so callers clip x and y first.
    void Blend(int x, int y, const Rgb& color, float alpha) {
        Rgb& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        p.r += (color.r - p.r) * alpha;
        p.g += (color.g - p.g) * alpha;
        p.b += (color.b - p.b) * alpha;
    }

    glm::vec2 origin;  // world x of the left edge, world z of the top edge
    float scale;
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// Boxes are drawn from their four transformed corners, so a turned box looks turned. Any other
// shape becomes a circle whose diameter is the x extent of its bounds.
void DrawGeometry(MapCanvas& canvas, const LevelGeometry& geometry) {
    const engine::Transform& t = geometry.transform();
    const Rgb color = FromVec(geometry.MainColor());
    const Rgb outline = Darker(color, 0.55f);
    const glm::vec3 bounds = GeometryBounds(geometry.shape, geometry.size);
    if (geometry.shape == GeometryShape::Box) {
        const glm::vec3 h = bounds * 0.5f;
        std::vector<glm::vec2> corners;
        // The corners go round the box in order, which the fill and the outline both rely on. The
        // second component stands for z.
        for (const glm::vec2& c :
             {glm::vec2(-h.x, -h.z), glm::vec2(h.x, -h.z), glm::vec2(h.x, h.z), glm::vec2(-h.x, h.z)}) {
            corners.push_back(canvas.ToPixel(t.transformPoint(geometry.center + glm::vec3(c.x, 0.0f, c.y))));
        }
        canvas.FillPolygon(corners, color, 1.0f);
        // Floors get no outline, so no lines appear where floor pieces meet.
        if (geometry.kind != LevelGeometry::Kind::Floor) {
            for (size_t i = 0; i < corners.size(); ++i)
                canvas.Line(corners[i], corners[(i + 1) % 4], 1.0f, outline);
        }
        return;
    }
    const glm::vec2 center = canvas.ToPixel(t.transformPoint(geometry.center));
    const float radius = 0.5f * bounds.x * canvas.Scale();
    canvas.FillCircle(center, radius, color, 1.0f);
    canvas.Ring(center, radius, 1.0f, outline);
}

// Draws one layer. WriteMap calls it once per kind, in the order in which the kinds should cover
// each other.
void DrawKind(MapCanvas& canvas, const std::vector<LevelGeometry*>& all, LevelGeometry::Kind kind) {
    for (const LevelGeometry* geometry : all) {
        if (geometry->kind == kind) DrawGeometry(canvas, *geometry);
    }
}

// One decimal place, so 12.34 gives 12.3. Print uses it for square metres and milliseconds as
// well.
std::string Metres(float value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

}  // namespace

// Notes do not count against the result, but a level without a mesh does, through Reachable. With
// no levels at all, the result rests on the two lists tested first.
bool InspectionReport::Ok() const {
    if (!problems.empty() || !brokenLevels.empty()) return false;
    return std::all_of(levels.begin(), levels.end(),
                       [](const LevelReport& level) { return level.Reachable(); });
}

// Works from a single start point, the spawner's centre, and asks for a complete path to each
// target. The root's scene must be the active one, since the queries go to the engine's mesh and
// not to the root. Counts and lines are added to the report; navBuilt is left to the caller.
void LevelInspector::CheckReachability(const LevelData& level, engine::GameObject& root,
                                       LevelReport& report) {
    // The spawner's centre is a flat pair in the root's space; its second component is z.
    const glm::vec3 centre =
        root.transform().transformPoint({level.spawner.center.x, 0.0f, level.spawner.center.y});
    const auto start = OnMesh(centre);
    engine::NavMeshPath path;

    std::vector<PolygonLocation*> polygons;
    CollectInChildren(root, polygons);
    report.areas = static_cast<int>(polygons.size());
    for (size_t i = 0; i < polygons.size(); ++i) {
        int reached = 0;
        for (int k = 0; k < PointsPerArea; ++k) {
            // Without a start no path is tried and reached stays 0, so each area ends up in the
            // unreachable list.
            if (start && Reaches(*start, polygons[i]->GetRandomPoint(), path)) ++reached;
        }
        // Doubling avoids a division. Of 32 points, 16 reached gives 32 and passes with a note
        // about the other 16, while 15 gives 30 and the area is reported as unreachable.
        if (2 * reached >= PointsPerArea) {
            ++report.reachableAreas;
            if (reached < PointsPerArea) {
                report.notes.push_back(engine::str("area ", i, " (", AreaTypeName(polygons[i]->Area()),
                                                   "): ", PointsPerArea - reached, " of ", PointsPerArea,
                                                   " points land on mesh cut off from the circle"));
            }
        } else {
            report.unreachable.push_back(engine::str("area ", i, " (", AreaTypeName(polygons[i]->Area()),
                                                     "): ", reached, " of ", PointsPerArea,
                                                     " points reachable"));
        }
    }

    // The spawner and its points are looked up by name, so these strings have to match the names
    // in the built tree.
    const engine::Transform* spawner = root.transform().find("Characters Spawner");
    // The count comes from the level data and not from the scene, so a point that is missing from
    // the tree shows up as unreachable.
    report.spawnPoints = static_cast<int>(level.spawner.spawnPoints.size());
    for (int i = 0; i < report.spawnPoints; ++i) {
        const engine::Transform* point = spawner ? spawner->find(engine::str("Spawn Point ", i)) : nullptr;
        if (point && start && Reaches(*start, point->position(), path)) {
            ++report.reachableSpawnPoints;
        } else {
            report.unreachable.push_back(engine::str("spawn point ", i, ": not reachable"));
        }
    }
    // Goes in front because it explains the lines after it: without a start, each area and spawn
    // point has been listed as well.
    if (!start)
        report.unreachable.insert(report.unreachable.begin(), "the circle's centre is not on the mesh");
}

// Paints from the bottom up: floors, tinted areas, interiors, props, walls, mesh edges, and then
// the circle, the characters and the chests. Moving a step changes what is hidden.
bool LevelInspector::WriteMap(const LevelData& level, engine::GameObject& root,
                              const std::filesystem::path& file) {
    // The level's bounds are x and z pairs in the root's space. Adding the root's position brings
    // them to world space, where ToPixel expects its input.
    const glm::vec3 offset = root.transform().position();
    const glm::vec2 lo = level.boundsMin + glm::vec2(offset.x, offset.z) - MapMargin;
    const glm::vec2 hi = level.boundsMax + glm::vec2(offset.x, offset.z) + MapMargin;
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    // Keeps the longer side within the pixel limit. Up to 102.4 m the full 40 pixels per metre
    // fit; a side of 200 m is drawn at 20.48. The lower bound of 1 keeps tiny bounds from dividing
    // by zero.
    const float scale = std::min(PixelsPerMetre, static_cast<float>(MaxMapSide) / std::max(side, 1.0f));
    MapCanvas canvas(lo, hi, scale);

    std::vector<LevelGeometry*> geometry;
    CollectInChildren(root, geometry);
    DrawKind(canvas, geometry, LevelGeometry::Kind::Floor);

    std::vector<PolygonLocation*> polygons;
    CollectInChildren(root, polygons);
    for (const PolygonLocation* polygon : polygons) {
        std::vector<glm::vec2> points;
        for (const glm::vec3& p : polygon->Points())
            points.push_back(canvas.ToPixel(polygon->transform().transformPoint(p)));
        // Translucent, so the floor shows through and overlapping areas remain visible.
        canvas.FillPolygon(points, AreaColor(polygon->Area()), 0.35f);
        for (size_t i = 0; i < points.size(); ++i) {
            canvas.Line(points[i], points[(i + 1) % points.size()], 1.0f, AreaColor(polygon->Area()), 0.8f);
        }
    }

    // These come after the tint so that furniture and walls keep their own colours.
    DrawKind(canvas, geometry, LevelGeometry::Kind::Interior);
    DrawKind(canvas, geometry, LevelGeometry::Kind::Prop);
    DrawKind(canvas, geometry, LevelGeometry::Kind::Wall);

    // A root without a surface still gets a map, just without the mesh outline.
    if (const auto* surface = root.getComponent<engine::NavMeshSurface>()) {
        std::vector<std::pair<glm::vec3, glm::vec3>> edges;
        surface->boundaryEdges(edges);
        for (const auto& [a, b] : edges)
            canvas.Line(canvas.ToPixel(a), canvas.ToPixel(b), 2.0f, {0.1f, 0.85f, 0.95f});
    }

    if (const engine::Transform* spawner = root.transform().find("Characters Spawner")) {
        if (const auto* layout = spawner->gameObject().getComponent<SpawnerLayout>()) {
            canvas.Ring(canvas.ToPixel(spawner->position()), layout->radius * canvas.Scale(), 2.0f,
                        {1.0f, 0.85f, 0.1f});
        }
        for (const engine::Transform* child : spawner->children()) {
            const glm::vec2 p = canvas.ToPixel(child->position());
            // The spawner's other children are drawn as characters; this one gets a smaller dot
            // and no facing line.
            if (child->gameObject().name() == "Roulette") {
                canvas.FillCircle(p, 0.12f * canvas.Scale(), {1.0f, 0.4f, 0.1f}, 1.0f);
                continue;
            }
            canvas.FillCircle(p, 0.22f * canvas.Scale(), {1.0f, 0.85f, 0.1f}, 1.0f);
            // The line ends 0.45 m ahead of the character, while the dot has a radius of 0.22 m,
            // so about half of it sticks out and shows the direction.
            const glm::vec2 facing = canvas.ToPixel(child->position() + child->forward() * 0.45f);
            canvas.Line(p, facing, 2.0f, {0.2f, 0.15f, 0.05f});
        }
    }
    if (const engine::Transform* chests = root.transform().find("Chest Places")) {
        if (const auto* places = chests->gameObject().getComponent<ChestPlaces>()) {
            // The places are relative to the chests object, hence its transform. Each is drawn as
            // an upright square 0.4 m wide, 16 pixels at full scale, whatever its rotation.
            for (const TransformParameters& place : places->places) {
                const glm::vec2 p = canvas.ToPixel(chests->transformPoint(place.position));
                const float h = 0.2f * canvas.Scale();
                canvas.FillPolygon(
                    {p + glm::vec2(-h, -h), p + glm::vec2(h, -h), p + glm::vec2(h, h), p + glm::vec2(-h, h)},
                    {0.85f, 0.6f, 0.1f}, 1.0f);
            }
        }
    }

    if (!canvas.Write(file)) {
        engine::Debug::error(
            engine::str("level ", level.id, ": the map ", file.generic_string(), " cannot be written"));
        return false;
    }
    return true;
}

// Trouble is gathered in the report instead of ending the run, so one bad level or map does not
// keep the others from being checked.
InspectionReport LevelInspector::Inspect(const std::filesystem::path& assetsDir,
                                         const std::filesystem::path* mapDir) {
    // Declared first so that an engine made here is destroyed after the other locals. An engine
    // that already exists is used and left running.
    std::optional<engine::Engine> ownEngine;
    if (!engine::Engine::tryGet()) ownEngine.emplace();
    engine::Engine& engine = engine::Engine::get();

    InspectionReport report;
    // The catalogue comes first because both the level loader and the builder take it. Its
    // problems therefore lead the list.
    const PropCatalogue catalogue = PropCatalogue::Load(assetsDir / "props.json", report.problems);
    LevelLibrary library = LevelLibrary::Load(assetsDir, catalogue);
    report.problems.insert(report.problems.end(), library.problems.begin(), library.problems.end());
    report.brokenLevels = library.brokenLevels;

    if (mapDir) {
        // With the error code the call reports failure instead of throwing, and a folder that
        // already exists is no error.
        std::error_code error;
        std::filesystem::create_directories(*mapDir, error);
        if (error) {
            report.problems.push_back(engine::str("maps: cannot make the folder ", mapDir->generic_string(),
                                                  ": ", error.message()));
            engine::Debug::error(report.problems.back());
            // Turns off map writing for the whole run while the level checks go on. The problem
            // added above still makes Ok false.
            mapDir = nullptr;
        }
    }

    // These point into `library`, which must stay unchanged until the loop is done.
    std::vector<const LevelData*> levels;
    for (const LevelData& level : library.levels) levels.push_back(&level);
    if (library.tails) levels.push_back(&*library.tails);

    for (const LevelData* level : levels) {
        engine::Random::initState(InspectionSeed);
        // Set by the callback while the scene loads. The object belongs to that scene, so the
        // pointer is good until the next loadScene. If it is still null, the level gets no entry.
        engine::GameObject* root = nullptr;
        engine.loadScene(engine::str("Inspect ", level->id),
                         [&](engine::Scene&) { root = &LevelBuilder::Build(*level, catalogue); });
        if (!root) continue;

        LevelReport entry;
        entry.id = level->id;
        entry.name = level->name;
        entry.mode = level->mode;
        entry.props = static_cast<int>(level->props.size());
        entry.interiors = static_cast<int>(level->interiors.size());
        std::vector<PolygonLocation*> polygons;
        CollectInChildren(*root, polygons);
        for (PolygonLocation* polygon : polygons) {
            // Has to come before TotalWeight is read, as the weight is the sum of the triangles'
            // areas.
            polygon->Triangulate();
            auto kind =
                std::find_if(entry.areaKinds.begin(), entry.areaKinds.end(),
                             [&](const LevelReport::AreaKind& k) { return k.type == polygon->Area(); });
            // Adding at the end keeps the kinds in order of first appearance. insert may move the
            // elements, so its result replaces the old iterator.
            if (kind == entry.areaKinds.end())
                kind = entry.areaKinds.insert(kind, {polygon->Area(), 0, 0.0f});
            ++kind->count;
            kind->surface += polygon->TotalWeight();
        }
        // Without a surface navBuilt stays false, and the level counts as not reachable.
        if (const auto* surface = root->getComponent<engine::NavMeshSurface>()) {
            entry.navBuilt = surface->hasMesh();
            entry.navPolygons = surface->polygonCount();
            entry.navBuildMilliseconds = surface->lastBuildMilliseconds();
        }
        CheckReachability(*level, *root, entry);
        if (mapDir) {
            const std::filesystem::path file = *mapDir / (level->id + ".png");
            if (WriteMap(*level, *root, file)) {
                report.maps.push_back(file);
            } else {
                report.problems.push_back(engine::str("level ", level->id, ": the map cannot be written"));
            }
        }
        report.levels.push_back(std::move(entry));
    }
    // Replaces the last inspected level with an empty scene, which is what stays active in an
    // engine that was there before.
    engine.loadScene("Inspect done", [](engine::Scene&) {});
    return report;
}

void LevelInspector::Print(const InspectionReport& report, std::ostream& out) {
    int unreachable = 0;
    for (const LevelReport& level : report.levels) {
        // A level whose mesh was not built is counted here too, even if its list of unreachable
        // places is empty.
        if (!level.Reachable()) ++unreachable;
        out << "level " << level.id << " \"" << level.name << "\" ("
            << (level.mode == LevelMode::Tails ? "tails" : "hideAndSeek")
            << "): " << (level.Reachable() ? "ok" : "UNREACHABLE") << "\n";
        out << "  areas:";
        float total = 0.0f;
        for (const LevelReport::AreaKind& kind : level.areaKinds) {
            out << " " << AreaTypeName(kind.type) << " x" << kind.count << " " << Metres(kind.surface)
                << " m2,";
            total += kind.surface;
        }
        out << " total " << Metres(total) << " m2\n";
        out << "  props " << level.props << ", interiors " << level.interiors << ", navmesh ";
        if (level.navBuilt) {
            out << level.navPolygons << " polygons built in " << Metres(level.navBuildMilliseconds)
                << " ms\n";
        } else {
            out << "NOT BUILT\n";
        }
        out << "  reachable from the circle: " << level.reachableAreas << "/" << level.areas << " areas, "
            << level.reachableSpawnPoints << "/" << level.spawnPoints << " spawn points\n";
        for (const std::string& line : level.unreachable) out << "    " << line << "\n";
        for (const std::string& line : level.notes) out << "    note: " << line << "\n";
    }
    if (!report.problems.empty()) {
        out << "problems:\n";
        for (const std::string& problem : report.problems) out << "  " << problem << "\n";
    }
    for (const std::filesystem::path& map : report.maps) out << "map " << map.generic_string() << "\n";
    out << report.levels.size() << " levels built, " << report.brokenLevels.size() << " broken, "
        << unreachable << " with unreachable places, " << report.problems.size() << " problems\n";
}

int InspectLevels(const std::filesystem::path& assetsDir, const std::filesystem::path* mapDir,
                  std::ostream& out) {
    const InspectionReport report = LevelInspector::Inspect(assetsDir, mapDir);
    LevelInspector::Print(report, out);
    // A folder or map that cannot be written also gives 1, since that failure is among the
    // problems.
    return report.Ok() ? 0 : 1;
}

}  // namespace hideaway
