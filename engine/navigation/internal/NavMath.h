/*
 * Checks vectors for non-finite values and does distance and heading sums on the ground plane,
 * where y is up.
 */
#pragma once

// Small geometry helpers shared by the navigation module's sources.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::nav {

inline bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

inline float yawDegrees(const glm::vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Wraps into -180 up to but not including 180: 190 becomes 370, then 10, then -170.
inline float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

inline glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace engine::nav
