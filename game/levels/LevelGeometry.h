#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hideaway {

enum class GeometryShape { Box, Cylinder, Sphere, Capsule, Cone };

// "box", "cylinder", "sphere", "capsule", "cone".
std::optional<GeometryShape> ParseGeometryShape(std::string_view name);
std::string_view GeometryShapeName(GeometryShape shape);
// The box that holds the shape. size is width, height, depth; round shapes take size.x as their diameter.
glm::vec3 GeometryBounds(GeometryShape shape, const glm::vec3& size);

// How to draw a piece of a level: a primitive of `size` centred at `center` in the object's local space.
// Objects stand on their pivot, so the centre is usually half the height above it.
class LevelGeometry : public engine::Component {
public:
    enum class Kind { Floor, Wall, Interior, Prop };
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

    glm::vec3 MainColor() const { return colors.empty() ? glm::vec3(0.8f) : colors.front(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
