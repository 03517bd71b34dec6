#include "game/levels/LevelGeometry.h"

#include <array>
#include <utility>

namespace hideaway {

namespace {

constexpr std::array<std::pair<std::string_view, GeometryShape>, 5> ShapeNames = {{
    {"box", GeometryShape::Box},
    {"cylinder", GeometryShape::Cylinder},
    {"sphere", GeometryShape::Sphere},
    {"capsule", GeometryShape::Capsule},
    {"cone", GeometryShape::Cone},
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

glm::vec3 GeometryBounds(GeometryShape shape, const glm::vec3& size) {
    switch (shape) {
        case GeometryShape::Box:
            return size;
        case GeometryShape::Sphere:
            return glm::vec3(size.x);
        case GeometryShape::Cylinder:
        case GeometryShape::Capsule:
        case GeometryShape::Cone:
            return {size.x, size.y, size.x};
    }
    return size;
}

}  // namespace hideaway
