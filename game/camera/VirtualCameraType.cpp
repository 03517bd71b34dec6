/*
 * Keeps the text names of the camera types and the framing each starts from. One table serves both
 * directions of the name lookup, so a name taken from it parses back to the same type.
 * DefaultFraming begins with the CameraFraming defaults and sets what a type needs on top.
 */
#include "game/camera/VirtualCameraType.h"

#include <array>
#include <utility>

namespace hideaway {

namespace {

// A type without a row here prints as "Unknown" and cannot be parsed.
constexpr std::array<std::pair<VirtualCameraType, std::string_view>, 5> Names = {{
    {VirtualCameraType::Default, "Default"},
    {VirtualCameraType::ThirdPerson, "ThirdPerson"},
    {VirtualCameraType::FirstPerson, "FirstPerson"},
    {VirtualCameraType::RollStage, "RollStage"},
    {VirtualCameraType::ThirdPersonHunterFollow, "ThirdPersonHunterFollow"},
}};

}  // namespace

std::string_view ToString(VirtualCameraType type) {
    for (const auto& [value, name] : Names) {
        if (value == type) return name;
    }
    return "Unknown";
}

std::optional<VirtualCameraType> ParseVirtualCameraType(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

CameraFraming DefaultFraming(VirtualCameraType type) {
    CameraFraming f;
    switch (type) {
        case VirtualCameraType::Default:
        case VirtualCameraType::RollStage:
            // Fixed views: they stay where the level put them unless given something to follow.
            f.positionDamping = 0.4f;
            f.rotationDamping = 0.4f;
            break;
        case VirtualCameraType::ThirdPerson:
            f.followOffset = {0.0f, 7.0f, -6.0f};
            f.positionDamping = 0.15f;
            f.rotationDamping = 0.1f;
            break;
        case VirtualCameraType::FirstPerson:
            // Damping stays at 0 for this type, so position and rotation follow the target with no
            // lag.
            f.followOffset = {0.0f, 1.6f, 0.0f};
            f.offsetInTargetSpace = true;
            f.aimAlongTarget = true;
            f.fieldOfView = 70.0f;
            break;
        case VirtualCameraType::ThirdPersonHunterFollow:
            // About 10.6 units from the target against 9.2 for ThirdPerson. The narrower field of
            // view more than makes up for it: at the target's distance it spans about 8.8 units of
            // height instead of 10.6.
            f.followOffset = {0.0f, 8.0f, -7.0f};
            f.positionDamping = 0.2f;
            f.rotationDamping = 0.2f;
            // Closer in than the hiding view: the search is about the hunter and the props next to it.
            f.fieldOfView = 45.0f;
            break;
    }
    return f;
}

}  // namespace hideaway
