/*
 * Decides every drawn frame whether something stands between the camera and a character, and grows
 * or shrinks a sphere on the character to match. Starting the check first gathers the level's
 * cuttable boxes, then runs a routine that tries a physics ray and, failing that, the boxes. A
 * change of answer starts a second routine that eases the sphere's scale. SetParameters has to
 * come first, as the check does nothing without a target and a camera.
 */
#include "game/units/CommonWallMask.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/levels/LevelGeometry.h"
#include "game/tools/Presentation.h"

namespace hideaway {

// A running check reads the target, camera and layers afresh each frame, but a new sphere size
// shows only when the blocked state next changes.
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
    // Two checks at once would both drive the same flag and scaling routine.
    stopRoutine(checkRoutine);
    GatherCutGeometry();
    checkRoutine = startRoutine(SeeThroughWallsUpdate());
}

void CommonWallMask::GatherCutGeometry() {
    cutBoxes.clear();
    std::vector<glm::mat4> boxes;
    for (const LevelGeometry* piece : engine::Engine::get().findObjectsOfType<LevelGeometry>()) {
        if (piece->CutByWallMasks()) piece->WorldBoxes(boxes);
    }
    cutBoxes.reserve(boxes.size());
    for (const glm::mat4& box : boxes) {
        // Half the summed absolute axis columns gives the world half extents of a turned box: a 2
        // by 2 footprint turned 45 degrees reaches 1.41 along x and z, not 1.
        const glm::vec3 reach =
            0.5f * (glm::abs(glm::vec3(box[0])) + glm::abs(glm::vec3(box[1])) + glm::abs(glm::vec3(box[2])));
        cutBoxes.push_back({glm::inverse(box), glm::vec3(box[3]) - reach, glm::vec3(box[3]) + reach});
    }
    // The remembered answer was worked out against the old boxes.
    lastKnown = false;
}

namespace {

// Whether the segment from a to b, in a box's own space, passes through the box from -0.5 to 0.5.
bool SegmentCrossesUnitBox(const glm::vec3& a, const glm::vec3& b) {
    // The fractions of the segment at which it has entered, and not yet left, the slabs of the
    // axes tried so far.
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        // Parallel to this slab, the segment lies wholly inside or outside it, and dividing by d
        // would be meaningless.
        if (std::abs(d) < 1e-9f) {
            if (std::abs(a[axis]) > 0.5f) return false;
            continue;
        }
        // From -2 to 2 on an axis, d is 4 and the slab spans fractions 0.375 to 0.625; the reverse
        // direction yields them swapped.
        float t0 = (-0.5f - a[axis]) / d, t1 = (0.5f - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

bool CommonWallMask::CutGeometryInTheWay(const glm::vec3& cameraPosition) const {
    const engine::Transform* t = target.get();
    if (!t || cutBoxes.empty()) return false;
    // The mask hangs at half the character's height above its feet.
    const glm::vec3 feet = t->position();
    const glm::vec3 up = transform().position() - feet;
    // As up is half the height, these lie at 5, 50 and 90 percent of it.
    const glm::vec3 points[] = {feet + 0.1f * up, feet + up, feet + 1.8f * up};
    for (const glm::vec3& point : points) {
        const glm::vec3 low = glm::min(cameraPosition, point), high = glm::max(cameraPosition, point);
        for (const CutBox& box : cutBoxes) {
            // Cheap rejection by world bounds, before any matrix work.
            if (glm::any(glm::lessThan(box.high, low)) || glm::any(glm::greaterThan(box.low, high))) continue;
            if (SegmentCrossesUnitBox(glm::vec3(box.toBox * glm::vec4(cameraPosition, 1.0f)),
                                      glm::vec3(box.toBox * glm::vec4(point, 1.0f))))
                return true;
        }
    }
    return false;
}

bool CommonWallMask::CutGeometryInTheWayCached(const glm::vec3& cameraPosition) {
    const engine::Transform* t = target.get();
    if (!t) return false;
    constexpr float Still = 0.0001f;  // squared metres: a centimetre
    const glm::vec3 at = t->position();
    // Measured from where the answer was last computed, not from the last frame, so a slow creep
    // still adds up to a new test.
    const glm::vec3 cameraMoved = cameraPosition - lastCamera, targetMoved = at - lastTarget;
    if (lastKnown && glm::dot(cameraMoved, cameraMoved) < Still && glm::dot(targetMoved, targetMoved) < Still)
        return lastCut;
    lastCamera = cameraPosition;
    lastTarget = at;
    lastKnown = true;
    lastCut = CutGeometryInTheWay(cameraPosition);
    return lastCut;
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
            // The ray goes first; when it hits, the boxes are not walked.
            const bool hit = WallsInTheWay(camera->position(), target->position(), wallLayerMask) ||
                             CutGeometryInTheWayCached(camera->position());
            // Only a change starts scaling; restarting it every frame would keep resetting its
            // elapsed time.
            if (hit && !wallsBlocking) {
                wallsBlocking = true;
                ScaleTowards(glm::vec3(sphereSize));
            } else if (!hit && wallsBlocking) {
                wallsBlocking = false;
                ScaleTowards(glm::vec3(0.0f));
            }
        }
        // Outside the condition, so that idle frames also yield instead of looping forever.
        co_await engine::nextFrame;
    }
}

void CommonWallMask::ScaleTowards(const glm::vec3& finalSize) {
    // A half-finished run would fight over the scale; the new one starts from the size reached so
    // far.
    stopRoutine(sphereScaleRoutine);
    sphereScaleRoutine = startRoutine(ScaleSphere(finalSize));
}

// The size is taken by value because the routine outlives the caller's temporary.
engine::Routine CommonWallMask::ScaleSphere(glm::vec3 finalSize) {
    engine::Transform& sphere = transform();
    const glm::vec3 startSize = sphere.localScale();
    // The character's own scale would shrink or blow up the sphere: ask for the size in the world instead.
    if (const engine::Transform* parent = sphere.parent()) {
        const glm::vec3 parentScale = parent->localScale();
        for (int axis = 0; axis < 3; ++axis) {
            // A size of 5 under a parent scaled 0.5 becomes a local 10; an axis scaled to almost
            // nothing is left undivided.
            if (std::abs(parentScale[axis]) > 1e-6f) finalSize[axis] /= parentScale[axis];
        }
    }
    if (sphereAppearTime <= 0.0f) {
        sphere.setLocalScale(finalSize);
    } else {
        float elapsed = 0.0f;
        while (elapsed < sphereAppearTime) {
            elapsed += engine::Time::deltaTime();
            // The clamp makes the last step land on the final size: 0.3 seconds elapsed of 0.2
            // counts as 1, not 1.5.
            sphere.setLocalScale(
                glm::mix(startSize, finalSize, std::clamp(elapsed / sphereAppearTime, 0.0f, 1.0f)));
            co_await engine::nextFrame;
        }
    }
    sphereScaleRoutine = {};
}

}  // namespace hideaway
