#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {

// One drawn piece of a character: a primitive in the object's local space with its palette colour, tinted by
// the material colour (white leaves the palette as it is).
class ModelPart : public engine::Component {
public:
    ModelPart() = default;
    ModelPart(GeometryShape shape, const glm::vec3& size, const glm::vec3& center, const glm::vec3& baseColor)
        : shape(shape), size(size), center(center), baseColor(baseColor) {}

    GeometryShape shape = GeometryShape::Box;
    glm::vec3 size{0.2f};
    glm::vec3 center{0.0f};
    glm::vec3 baseColor{0.8f};
    glm::vec4 materialColor{1.0f};
    std::string feature;  // set on the piece that carries the skin's distinguishing feature
    int bone = -1;        // the CharacterPose bone it moves with; -1 stays as placed

    glm::vec4 FinalColor() const { return glm::vec4(baseColor, 1.0f) * materialColor; }

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
