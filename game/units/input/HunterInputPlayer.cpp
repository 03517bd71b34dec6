/*
 * Turns joystick input into the hunter's turning, walking and punching, one physics step at a
 * time. The player's seek-stage event starts ControlRoutine, which calls Step after each physics
 * wait; Step reads the stick, rotates the hunter and lets WalkOnMesh decide where the step ends.
 * The bot's hide-stage event only clears canMove, so a running routine carries on but its steps do
 * nothing. Cleanup stops the routine and drops both subscriptions, so no later stage can start it
 * again.
 */
#include "game/units/input/HunterInputPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/events/RoundEvents.h"
#include "game/levels/LevelBalance.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/PlayerControlServices.h"

namespace hideaway {

namespace services = PlayerControlServices;

namespace {

// Used when the hunter carries no agent to tell its width.
constexpr float FallbackHunterRadius = 0.35f;

}  // namespace

// Without a hunter it returns before subscribing, so no stage event ever reaches an input that has
// nothing to steer.
HunterInputPlayer::HunterInputPlayer(Hunter* target_) : InputMethod<Hunter>(target_) {
    Hunter* hunter = Target();
    if (!hunter) {
        engine::Debug::error("HunterInputPlayer made without a hunter; it steers nothing");
        return;
    }
    targetTransform = &hunter->transform();
    fixedJoystick = services::Joystick("HunterInputPlayer");
    seekStagePlayerStart =
        RoundEvents::SeekStagePlayerStart.subscribe([this] { SeekStagePlayerEventStageStart(); });
    hideStageBotStart = RoundEvents::HideStageBotStart.subscribe([this] { HideStageBotEventStageStart(); });
    wallMask = services::AttachWallMask(hunter->gameObject());
}

// The routine runs on the hunter but uses this object's members, so it must be stopped before they
// go.
HunterInputPlayer::~HunterInputPlayer() {
    if (Hunter* hunter = Target()) hunter->stopRoutine(updateRoutine);
}

// fmod keeps the sign of the difference, so negative remainders are first lifted by 360 and the
// upper half is then folded down. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340,
// then -20. Exactly 180 stays positive.
float HunterInputPlayer::HeadingDelta(float currentHeading, float targetHeading) {
    float delta = std::fmod(targetHeading - currentHeading, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool HunterInputPlayer::IsRunning() const {
    const Hunter* hunter = Target();
    return hunter && hunter->isRoutineRunning(updateRoutine);
}

void HunterInputPlayer::SetVelocity(float x, float y) {
    Hunter* hunter = Target();
    engine::Animator* animator = hunter ? hunter->Animator() : nullptr;
    if (!animator) return;
    animator->setFloat(AnimatorParameters::VelocityX, x);
    animator->setFloat(AnimatorParameters::VelocityY, y);
}

void HunterInputPlayer::HideStageBotEventStageStart() {
    canMove = false;
    if (fixedJoystick) fixedJoystick->HideCanvas();
}

void HunterInputPlayer::SeekStagePlayerEventStageStart() {
    Hunter* hunter = Target();
    if (!hunter) return;
    hunter->gameObject().setActive(true);
    hunter->SetObstacleActive(false);
    canMove = true;
    if (fixedJoystick) fixedJoystick->ShowCanvas();
    // A repeated stage start replaces the old loop; two loops would move the hunter twice in each
    // physics step.
    hunter->stopRoutine(updateRoutine);
    updateRoutine = hunter->startRoutine(ControlRoutine());
    const auto* agent = hunter->getComponent<engine::NavMeshAgent>();
    // The ring takes a diameter: the fallback radius of 0.35 gives a size of 0.7.
    services::StartRing(hunter->transform(), 2.0f * (agent ? agent->radius() : FallbackHunterRadius));
    if (wallMask) wallMask->StartWallsChecking();
}

engine::Routine HunterInputPlayer::ControlRoutine() {
    for (;;) {
        co_await CashedWait::ForPhysicsStep();
        Step();
    }
}

void HunterInputPlayer::Step() {
    Hunter* hunter = Target();
    FixedJoystick* joystick = fixedJoystick.get();
    if (!canMove || !hunter || !joystick) return;
    // Tested before the dead zone, because a released stick at rest would otherwise return below
    // without punching. Resetting the flag makes one lift give one punch.
    if (joystick->ButtonRealeased()) {
        // Lifting the finger is the punch command.
        joystick->ResetReleaseFlag();
        SetVelocity(0.0f, 0.0f);
        hunter->Punch();
        return;
    }
    if (joystick->JoystickInDeadZone() || hunter->IsPunching()) {
        SetVelocity(0.0f, 0.0f);
        return;
    }
    const glm::vec2 d = joystick->MappedDirection();
    const LevelBalance& balance = services::CurrentBalance();
    const float step = services::HunterFixedDeltaTime();
    engine::Transform& t = hunter->transform();
    // With x as the first argument the angle is measured from forward towards the right, as yaw
    // is: stick (0, 1) gives 0 degrees and (1, 0) gives 90.
    const float delta = HeadingDelta(t.eulerAngles().y, glm::degrees(std::atan2(d.x, d.y)));
    // The turn rate grows with the remaining angle up to 90 degrees: 45 degrees turns at half of
    // HunterAngleSpeed, 135 at the full rate.
    t.rotate({0.0f, 1.0f, 0.0f}, balance.HunterAngleSpeed() * std::clamp(delta / 90.0f, -1.0f, 1.0f) * step,
             engine::Space::World);
    // 1 when the hunter looks along the stick, 0.5 at 45 degrees off, 0 from 90 degrees on.
    const float facing = 1.0f - std::min(std::abs(delta) / 90.0f, 1.0f);
    const float a = glm::length(d);
    if (engine::Animator* animator = hunter->Animator()) {
        animator->setFloat(AnimatorParameters::VelocityY, a * facing);
    }
    // The extra 0.1 keeps the hunter creeping forward while it still faces away: 120 degrees off
    // walks at a tenth of the speed, 45 at 0.6. The clamp stops an aligned hunter from exceeding
    // full speed.
    const float distance = a * std::clamp(facing + 0.1f, 0.0f, 1.0f) * balance.HunterSpeed() * step;
    // forward() is read after the rotation above, so the step follows the new heading.
    t.setPosition(WalkOnMesh(t.position(), t.position() + t.forward() * distance));
}

glm::vec3 HunterInputPlayer::WalkOnMesh(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::raycast(from, to, hit, engine::NavMesh::AllAreas)) {
        // Reached, or off the mesh altogether (a level without one): walk freely.
        return to;
    }
    // Slide along the edge that stopped the walk with what is left of the step, so walls never stick.
    const glm::vec3 stop{hit.position.x, from.y, hit.position.z};
    const glm::vec3 flatNormal{hit.normal.x, 0.0f, hit.normal.z};
    // A normal with no horizontal part gives no wall direction, and normalizing it would divide by
    // almost zero.
    if (glm::length(flatNormal) < 1e-6f) return stop;
    const glm::vec3 normal = glm::normalize(flatNormal);
    const glm::vec3 left = to - stop;
    // Removes the part of the step that points into the wall: (1, 0, 1) left over against normal
    // (-1, 0, 0) becomes (0, 0, 1).
    const glm::vec3 along = left - normal * glm::dot(left, normal);
    const glm::vec3 start = stop + normal * EdgeClearance;
    engine::NavMeshHit slide;
    // A second edge, as in a corner, ends the slide; what remains of the step is dropped.
    if (engine::NavMesh::raycast(start, start + along, slide, engine::NavMesh::AllAreas)) {
        return {slide.position.x, from.y, slide.position.z};
    }
    return start + along;
}

void HunterInputPlayer::Cleanup() {
    if (Hunter* hunter = Target()) hunter->stopRoutine(updateRoutine);
    updateRoutine = {};
    seekStagePlayerStart.reset();
    hideStageBotStart.reset();
    services::StopRing();
    services::DetachWallMask(wallMask);
}

}  // namespace hideaway
