#include "game/units/CommonWallMask.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/tools/Presentation.h"

namespace hideaway {

void CommonWallMask::SetParameters(engine::Transform* target_, float sphereSize_, float sphereAppearTime_,
                                   engine::Transform* camera_, engine::LayerMask wallLayerMask_) {
    target = target_;
    sphereSize = sphereSize_;
    sphereAppearTime = sphereAppearTime_;
    camera = camera_;
    wallLayerMask = wallLayerMask_;
}

void CommonWallMask::StartWallsChecking() {
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::warning(
            engine::str("Wall mask ", name(), " is inactive; its walls check does not start"));
        return;
    }
    stopRoutine(checkRoutine);
    checkRoutine = startRoutine(SeeThroughWallsUpdate());
}

bool CommonWallMask::WallsInTheWay(const glm::vec3& cameraPosition, const glm::vec3& targetPosition,
                                   engine::LayerMask wallLayerMask) {
    const glm::vec3 offset = targetPosition - cameraPosition;
    // A camera sitting on its target looks nowhere, and so sees no wall.
    if (glm::length(offset) < 0.00001f) return false;
    return engine::Physics::raycast(cameraPosition, glm::normalize(offset), engine::Physics::kInfinity,
                                    wallLayerMask);
}

engine::Routine CommonWallMask::SeeThroughWallsUpdate() {
    wallsBlocking = false;
    if (!camera)
        engine::Debug::warning(engine::str("Wall mask ", name(), " has no camera; it stays as it is"));
    while (true) {
        // Only the drawing shows the sphere: while nothing draws, no ray is cast for it.
        if (camera && target && Presentation::Drawn()) {
            const bool hit = WallsInTheWay(camera->position(), target->position(), wallLayerMask);
            if (hit && !wallsBlocking) {
                wallsBlocking = true;
                ScaleTowards(glm::vec3(sphereSize));
            } else if (!hit && wallsBlocking) {
                wallsBlocking = false;
                ScaleTowards(glm::vec3(0.0f));
            }
        }
        co_await engine::nextFrame;
    }
}

void CommonWallMask::ScaleTowards(const glm::vec3& finalSize) {
    stopRoutine(sphereScaleRoutine);
    sphereScaleRoutine = startRoutine(ScaleSphere(finalSize));
}

engine::Routine CommonWallMask::ScaleSphere(glm::vec3 finalSize) {
    engine::Transform& sphere = transform();
    const glm::vec3 startSize = sphere.localScale();
    // The character's own scale would shrink or blow up the sphere: ask for the size in the world instead.
    if (const engine::Transform* parent = sphere.parent()) {
        const glm::vec3 parentScale = parent->localScale();
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(parentScale[axis]) > 1e-6f) finalSize[axis] /= parentScale[axis];
        }
    }
    if (sphereAppearTime <= 0.0f) {
        sphere.setLocalScale(finalSize);
    } else {
        float elapsed = 0.0f;
        while (elapsed < sphereAppearTime) {
            elapsed += engine::Time::deltaTime();
            sphere.setLocalScale(
                glm::mix(startSize, finalSize, std::clamp(elapsed / sphereAppearTime, 0.0f, 1.0f)));
            co_await engine::nextFrame;
        }
    }
    sphereScaleRoutine = {};
}

}  // namespace hideaway
