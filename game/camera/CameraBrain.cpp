/*
 * Drives the camera's transform from the live virtual camera. Each lateUpdate has that camera
 * compute its state, starts or advances a blend, and writes the resulting pose; WorldToScreenPoint
 * projects through the last pose kept in `state`.
 */
#include "game/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hideaway {

void CameraBrain::lateUpdate() {
    VirtualCamera* live = VirtualCameraRegistry::LiveCamera();
    if (!live) return;
    // Unscaled, so that the view still settles while the game is paused.
    const float dt = engine::Time::unscaledDeltaTime();
    live->UpdateState(dt);
    if (live != active.get()) {
        // The very first pose has nothing to ease from, so it cuts.
        const bool cut = !hasPose || blendTime <= 0.0f;
        // Starting from the pose on screen keeps a switch made in mid-blend smooth.
        blendFrom = state;
        blendElapsed = 0.0f;
        blending = !cut;
        active = engine::Ref<VirtualCamera>(live);
    } else if (blending) {
        blendElapsed += dt;
    }
    const VirtualCamera::State& target = live->CurrentState();
    if (blending) {
        const float t = std::clamp(blendElapsed / blendTime, 0.0f, 1.0f);
        // Smoothstep, with no speed at either end: t 0.25 gives 0.0625 * 2.5 = 0.156.
        const float eased = t * t * (3.0f - 2.0f * t);
        state.position = glm::mix(blendFrom.position, target.position, eased);
        state.rotation = glm::slerp(blendFrom.rotation, target.rotation, eased);
        state.fieldOfView = blendFrom.fieldOfView + (target.fieldOfView - blendFrom.fieldOfView) * eased;
        if (t >= 1.0f) blending = false;
    } else {
        state = target;
    }
    hasPose = true;
    transform().setPositionAndRotation(state.position, state.rotation);
}

glm::vec3 CameraBrain::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    const glm::vec3 local = glm::inverse(state.rotation) * (world - state.position);
    // A point in the camera's own plane has no projection.
    if (std::abs(local.z) < 1e-6f || screenSize.y <= 0.0f) return {screenSize * 0.5f, local.z};
    const float halfHeight = std::tan(glm::radians(state.fieldOfView) * 0.5f);
    const float aspect = screenSize.x / screenSize.y;
    // At 60 degrees halfHeight is 0.577, so a point 10 ahead and 5.77 up gets y 1, the top edge.
    const glm::vec2 ndc{local.x / (local.z * halfHeight * aspect), local.y / (local.z * halfHeight)};
    return {(ndc * 0.5f + 0.5f) * screenSize, local.z};
}

}  // namespace hideaway
