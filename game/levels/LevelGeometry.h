#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hideaway {

enum class GeometryShape { Box, Cylinder, Sphere, Capsule, Cone, RoundedBox, Torus };

// "box", "cylinder", "sphere", "capsule", "cone", "roundedBox", "torus".
std::optional<GeometryShape> ParseGeometryShape(std::string_view name);
std::string_view GeometryShapeName(GeometryShape shape);
// The box that holds the shape. size is width, height, depth; round shapes take size.x as their diameter (a
// torus lies flat, size.y the thickness of its ring).
glm::vec3 GeometryBounds(GeometryShape shape, const glm::vec3& size);

// What a floor, a wall or a rug is painted with.
enum class SurfacePattern {
    None,
    Tiles,
    Planks,
    Carpet,
    Grass,
    Deck,
    Wallpaper,
    Bricks,
    Cobbles,
    Water,
    Boards,
    Sand
};
// "tiles", "planks", "carpet", "grass", "deck", "wallpaper", "bricks", "cobbles", "water", "boards", "sand".
std::optional<SurfacePattern> ParseSurfacePattern(std::string_view name);

// One primitive of a model made of parts: `offset` from the object's pivot (which stands on the floor),
// turned by `rotation` (Euler degrees) about its own centre.
struct GeometryPart {
    GeometryShape shape = GeometryShape::Box;
    glm::vec3 size{0.2f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 color{0.8f};
    SurfacePattern pattern = SurfacePattern::None;

    // Moves and turns a primitive centred on the origin into the object's space.
    glm::mat4 Placement() const;
};

// How to draw a piece of a level: a primitive of `size` centred at `center` in the object's local space.
// Objects stand on their pivot, so the centre is usually half the height above it.
class LevelGeometry : public engine::Component {
public:
    // Decor is drawn only; wall trim is drawn and cut by the see-through masks like a wall.
    enum class Kind { Floor, Wall, Interior, Prop, Decor, WallTrim };
    using Shape = GeometryShape;

    LevelGeometry() = default;
    LevelGeometry(Kind kind, Shape shape, const glm::vec3& size, const glm::vec3& center,
                  std::vector<glm::vec3> colors)
        : kind(kind), shape(shape), size(size), center(center), colors(std::move(colors)) {}

    Kind kind = Kind::Interior;
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    std::vector<glm::vec3> colors;  // main colour first
    SurfacePattern pattern = SurfacePattern::None;
    // When there are parts they are the look and the shape above is only the collider's.
    std::vector<GeometryPart> parts;

    glm::vec3 MainColor() const { return colors.empty() ? glm::vec3(0.8f) : colors.front(); }
    // Walls, their trim and furniture taller than 2.4 m (trees, masts, pillars: they hide as much as a wall
    // does) are cut away by the see-through wall masks; wardrobes and the rest stay whole.
    bool CutByWallMasks() const;
    // Where its look lies in the world: for each part (or its one shape), the matrix that takes the box
    // from -0.5 to 0.5 on every axis onto the part's bounds.
    void WorldBoxes(std::vector<glm::mat4>& boxes) const;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
