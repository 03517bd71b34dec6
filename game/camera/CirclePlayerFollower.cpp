/*
 * Keeps one ring object under a chosen unit through a routine that copies the unit's position
 * frame by frame. StartFollowing replaces a running routine, StopFollowing ends it, and the
 * routine hides the ring itself once the target is gone.
 */
#include "game/camera/CirclePlayerFollower.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace hideaway {

void CirclePlayerFollower::awake() {
    SceneSingleton<CirclePlayerFollower>::awake();
    // Only the singleton's own instance makes a ring, and one already set is kept.
    if (!IsInstanceOfSingleton() || circle) return;
    engine::GameObject& ring = engine::createObject("Player Circle", &transform());
    ring.setActive(false);
    circle = &ring;
}

void CirclePlayerFollower::StartFollowing(engine::Transform* newTarget, float size) {
    // Stopped before the target changes, so two routines do not move the ring at once.
    stopRoutine(followRoutine);
    followRoutine = {};
    if (!newTarget || !circle || !gameObject().activeInHierarchy()) {
        engine::Debug::warning("CirclePlayerFollower: nothing to follow or no ring; the ring stays hidden");
        if (circle) circle->setActive(false);
        return;
    }
    target = engine::Ref<engine::Transform>(newTarget);
    circle->setActive(true);
    // A unit 1.2 wide gives 1.2 * 0.1 + 0.02 = 0.14.
    const float scale = size * PlaneScaleCoefficient + BorderWidth;
    circle->transform().setLocalScale(glm::vec3(scale));
    followRoutine = startRoutine(Follow());
}

void CirclePlayerFollower::StopFollowing() {
    stopRoutine(followRoutine);
    followRoutine = {};
    target.reset();
    if (circle) circle->setActive(false);
}

void CirclePlayerFollower::PlaceRing() {
    circle->transform().setPosition(target->position() + glm::vec3(0.0f, GroundOffset, 0.0f));
}

engine::Routine CirclePlayerFollower::Follow() {
    // A destroyed unit takes the ring with it.
    while (target && circle) {
        PlaceRing();
        co_await engine::nextFrame;
    }
    if (circle) circle->setActive(false);
    followRoutine = {};
}

}  // namespace hideaway
