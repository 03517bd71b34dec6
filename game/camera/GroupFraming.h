#pragma once

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hideaway {

// A camera pose that holds a group of points, such as the circle of dummies with their names above them.
struct GroupView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float pitch = 0.0f;  // degrees below the horizon
    float back = 0.0f;   // from the middle of the group to the camera, on the floor
};

struct GroupFramingSettings {
    float fieldOfView = 60.0f;         // vertical, degrees
    float aspect = 1080.0f / 1920.0f;  // width / height: the game is played upright
    float margin = 0.08f;              // of each half of the screen left free around the group
    float minPitch = 35.0f;
    float maxPitch = 75.0f;
};

// Looking along `heading` (on the floor) and `pitch` degrees down, the nearest pose that keeps every point
// inside the screen less its margin, centred on the middle of the points.
GroupView FrameGroup(std::span<const glm::vec3> points, const glm::vec3& heading, float pitch,
                     const GroupFramingSettings& settings = {});

// The shallowest pitch in the settings' range whose pose stands at most `maxBack` from the group's middle,
// measured on the floor, so that the camera keeps inside the room it looks into; the steepest when none does.
GroupView FrameGroupWithin(std::span<const glm::vec3> points, const glm::vec3& heading, float maxBack,
                           const GroupFramingSettings& settings = {});

}  // namespace hideaway
