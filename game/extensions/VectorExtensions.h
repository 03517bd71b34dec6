/*
 * Replaces single vector components and converts between 3D points and the ground plane, where a
 * vec2's y holds the 3D z.
 */
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hideaway {

struct VectorExtensions {
    static glm::vec3 With(const glm::vec3& v, std::optional<float> x = {}, std::optional<float> y = {},
                          std::optional<float> z = {}) {
        // Presence decides, not the value: an explicit 0 replaces the component, an empty optional
        // keeps it.
        return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
    }
    static glm::vec2 With(const glm::vec2& v, std::optional<float> x = {}, std::optional<float> y = {}) {
        return {x.value_or(v.x), y.value_or(v.y)};
    }
    static glm::vec2 ToXZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec3 FromXZ(const glm::vec2& v, float y) { return {v.x, y, v.y}; }
};

}  // namespace hideaway
