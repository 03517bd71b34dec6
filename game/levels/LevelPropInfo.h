#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/levels/AreaType.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {

// What a prop placed in a level is, from the prop catalogue; the prop behaviour reads it.
class LevelPropInfo : public engine::Component {
public:
    std::string type;
    std::string displayName;
    std::vector<AreaType> areaTypes;
    bool isThrowable = false;
    std::vector<glm::vec3> colors;
    GeometryShape shape = GeometryShape::Box;
    glm::vec3 size{0.5f};

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
