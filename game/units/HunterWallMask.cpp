/*
 * Grows a sphere while a wall stands between the camera and this object, and shrinks it again once
 * the view is clear. SeeThroughWallsUpdate is an endless routine that tests the line of sight and
 * hands size changes to ScaleSphere. It relies on the wall mask and camera set in awake, so it has
 * to start after that.
 */
#include "game/units/HunterWallMask.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/tools/Presentation.h"
#include "game/units/CommonWallMask.h"

namespace hideaway {

void HunterWallMask::awake() {
    wallLayerMask = engine::LayerMask::getMask({"Wall"});
    if (!camera) {
        if (engine::GameObject* main = engine::Engine::get().find(MainCameraName))
            camera = &main->transform();
    }
}

engine::Routine HunterWallMask::SeeThroughWallsUpdate() {
    wallsBlocking = false;
    if (!camera || !visibleSphere)
        engine::Debug::warning(engine::str("HunterWallMask on ", name(), " lacks its camera or its sphere"));
    while (true) {
        // Only the drawing shows the sphere: while nothing draws, no ray is cast for it.
        if (camera && visibleSphere && Presentation::Drawn()) {
            const bool hit =
                CommonWallMask::WallsInTheWay(camera->position(), transform().position(), wallLayerMask);
            // Scaling starts on a change only; restarting it each frame would keep resetting its
            // elapsed time.
            if (hit != wallsBlocking) {
                wallsBlocking = hit;
                stopRoutine(sphereScaleRoutine);
                sphereScaleRoutine = startRoutine(ScaleSphere(glm::vec3(hit ? sphereSize : 0.0f)));
            }
        }
        co_await engine::nextFrame;
    }
}

engine::Routine HunterWallMask::ScaleSphere(glm::vec3 finalSize) {
    if (!visibleSphere) co_return;
    // Starting from the present size keeps an interrupted change smooth: a sphere stopped at 0.4
    // shrinks from 0.4, though still over the full sphereAppearTime.
    const glm::vec3 startSize = visibleSphere->localScale();
    float elapsed = 0.0f;
    while (elapsed < sphereAppearTime) {
        elapsed += engine::Time::deltaTime();
        if (!visibleSphere) co_return;
        visibleSphere->setLocalScale(
            glm::mix(startSize, finalSize, std::clamp(elapsed / sphereAppearTime, 0.0f, 1.0f)));
        co_await engine::nextFrame;
    }
    // With no appear time the loop above never runs, so the final size is set here at once.
    if (sphereAppearTime <= 0.0f && visibleSphere) visibleSphere->setLocalScale(finalSize);
    sphereScaleRoutine = {};
}

}  // namespace hideaway
