#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace hideaway {

// A saved local pose of a transform, applied back with ApplyTo.
struct TransformParameters {
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 scale{1.0f};

    TransformParameters() = default;
    TransformParameters(const glm::vec3& position, const glm::vec3& eulerAngles, const glm::vec3& scale)
        : position(position), eulerAngles(eulerAngles), scale(scale) {}
    explicit TransformParameters(const engine::Transform& transform);

    void ApplyTo(engine::Transform& transform) const;
};

}  // namespace hideaway
