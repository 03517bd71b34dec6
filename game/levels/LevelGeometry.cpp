/*
 * Translates shape and pattern names to and from enum values and works out the boxes level pieces
 * fill. GeometryBounds turns a shape's nominal size into its real extents, and both the wall-mask
 * test and WorldBoxes rely on it. WorldBoxes combines those extents with the object's transform
 * and, for pieces made of parts, each part's Placement.
 */
#include "game/levels/LevelGeometry.h"

#include <array>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/Transform.h"

namespace hideaway {

namespace {

// Read in both directions; a shape without a row fails to parse and is named "?".
constexpr std::array<std::pair<std::string_view, GeometryShape>, 7> ShapeNames = {{
    {"box", GeometryShape::Box},
    {"cylinder", GeometryShape::Cylinder},
    {"sphere", GeometryShape::Sphere},
    {"capsule", GeometryShape::Capsule},
    {"cone", GeometryShape::Cone},
    {"roundedBox", GeometryShape::RoundedBox},
    {"torus", GeometryShape::Torus},
}};

constexpr std::array<std::pair<std::string_view, SurfacePattern>, 11> PatternNames = {{
    {"tiles", SurfacePattern::Tiles},
    {"planks", SurfacePattern::Planks},
    {"carpet", SurfacePattern::Carpet},
    {"grass", SurfacePattern::Grass},
    {"deck", SurfacePattern::Deck},
    {"wallpaper", SurfacePattern::Wallpaper},
    {"bricks", SurfacePattern::Bricks},
    {"cobbles", SurfacePattern::Cobbles},
    {"water", SurfacePattern::Water},
    {"boards", SurfacePattern::Boards},
    {"sand", SurfacePattern::Sand},
}};

}  // namespace

std::optional<GeometryShape> ParseGeometryShape(std::string_view name) {
    for (const auto& [text, shape] : ShapeNames) {
        if (text == name) return shape;
    }
    return std::nullopt;
}

std::string_view GeometryShapeName(GeometryShape shape) {
    for (const auto& [text, s] : ShapeNames) {
        if (s == shape) return text;
    }
    return "?";
}

std::optional<SurfacePattern> ParseSurfacePattern(std::string_view name) {
    // Kept out of the table, so a plain surface stays distinct from an unknown name, which gives
    // nullopt.
    if (name == "none") return SurfacePattern::None;
    for (const auto& [text, pattern] : PatternNames) {
        if (text == name) return pattern;
    }
    return std::nullopt;
}

glm::mat4 GeometryPart::Placement() const {
    const glm::quat turn = engine::eulerToQuat(rotation);
    // The turn applies first, so offset itself is never rotated: a part at (1, 0, 0) with 90
    // degrees of yaw stays centred there.
    return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(turn);
}

bool LevelGeometry::CutByWallMasks() const {
    constexpr float TallInterior = 2.4f;  // metres
    // Tests the collider shape, not the parts; exactly 2.4 stays whole.
    return kind == Kind::Wall || kind == Kind::WallTrim ||
           (kind == Kind::Interior && GeometryBounds(shape, size).y > TallInterior);
}

// Appends without clearing boxes.
void LevelGeometry::WorldBoxes(std::vector<glm::mat4>& boxes) const {
    const glm::mat4& world = transform().localToWorldMatrix();
    if (parts.empty()) {
        boxes.push_back(glm::scale(glm::translate(world, center), GeometryBounds(shape, size)));
        return;
    }
    for (const GeometryPart& part : parts)
        boxes.push_back(glm::scale(world * part.Placement(), GeometryBounds(part.shape, part.size)));
}

glm::vec3 GeometryBounds(GeometryShape shape, const glm::vec3& size) {
    switch (shape) {
        case GeometryShape::Box:
        case GeometryShape::RoundedBox:
            return size;
        case GeometryShape::Sphere:
            return glm::vec3(size.x);
        case GeometryShape::Cylinder:
        case GeometryShape::Capsule:
        case GeometryShape::Cone:
        case GeometryShape::Torus:
            // Depth is ignored: size (0.5, 2, 9) gives (0.5, 2, 0.5).
            return {size.x, size.y, size.x};
    }
    return size;
}

}  // namespace hideaway
