#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace hideaway {

// One per viewing situation of a level.
enum class VirtualCameraType {
    Default = 0,
    ThirdPerson = 1,
    FirstPerson = 2,
    RollStage = 3,
    ThirdPersonHunterFollow = 4,
};

std::string_view ToString(VirtualCameraType type);
std::optional<VirtualCameraType> ParseVirtualCameraType(std::string_view name);

// How a virtual camera frames what it follows and looks at.
struct CameraFraming {
    glm::vec3 followOffset{0.0f, 7.0f, -6.0f};  // from the follow target, in world axes
    bool offsetInTargetSpace = false;           // turn the offset with the follow target instead
    bool aimAlongTarget = false;                // look where the follow target faces, ignoring the look-at
    glm::vec3 lookAtOffset{0.0f, 0.5f, 0.0f};   // aim a little above the target's feet
    float positionDamping = 0.0f;               // seconds to close most of a gap; 0 snaps
    float rotationDamping = 0.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
};

// The framing each type starts with; a level's camera placement may change the offset.
CameraFraming DefaultFraming(VirtualCameraType type);

}  // namespace hideaway
