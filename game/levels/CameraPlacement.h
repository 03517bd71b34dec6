#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hideaway {

// Where one of the level's virtual cameras sits: fixed at its object looking at `lookAt`, or at `offset` from
// whatever it follows. Points are in the level's space.
class CameraPlacement : public engine::Component {
public:
    std::string type;  // Default, RollStage, ThirdPerson, FirstPerson, ThirdPersonHunterFollow
    bool usesOffset = false;
    glm::vec3 position{0.0f};
    glm::vec3 lookAt{0.0f};
    glm::vec3 offset{0.0f};

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
