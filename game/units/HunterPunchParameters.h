#pragma once

#include <glm/vec3.hpp>

namespace hideaway {

// The punch of a hunter template: the swing's length, the hit box in front of the hunter and the cooldown.
struct HunterPunchParameters {
    float punchDuration = 1.0f;
    glm::vec3 punchOrientation{0.0f};  // Euler degrees on top of the hunter's own
    glm::vec3 punchSize{1.0f};
    glm::vec3 punchCenterOffset{0.0f, 0.0f, 1.0f};  // in the hunter's local axes
    float punchDelay = 0.5f;

    float PunchHalfDuration() const { return punchDuration * 0.5f; }
    glm::vec3 PunchOrientation() const { return punchOrientation; }
    glm::vec3 PunchHalfSize() const { return punchSize * 0.5f; }
    glm::vec3 PunchCenterOffset() const { return punchCenterOffset; }
    float PunchDelay() const { return punchDelay; }
};

}  // namespace hideaway
