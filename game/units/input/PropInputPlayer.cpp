/*
 * Steers the player's prop from the on-screen joystick, with one Step per physics step in a
 * routine that runs on the prop itself. The constructor swaps the prop's navigation agent for a
 * carving obstacle and subscribes to two round events, which open and close canMove, the gate Step
 * checks first. Cleanup ends the routine, gives the obstacle its own move threshold back and takes
 * down the ring and the wall mask.
 */
#include "game/units/input/PropInputPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/events/RoundEvents.h"
#include "game/levels/LevelBalance.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/PlayerControlServices.h"
#include "game/widgets/HideButton.h"

namespace hideaway {

namespace services = PlayerControlServices;

// Without a prop this logs and returns early, so the references stay empty and no routine starts.
// canMove begins false, so the routine started here idles until the player's hide stage begins.
PropInputPlayer::PropInputPlayer(Prop* target_) : InputMethod<Prop>(target_) {
    Prop* prop = Target();
    if (!prop) {
        engine::Debug::error("PropInputPlayer made without a prop; it steers nothing");
        return;
    }
    agent = prop->getComponent<engine::NavMeshAgent>();
    obstacle = prop->getComponent<engine::NavMeshObstacle>();
    animator = prop->Animator();
    SetJumping(false);
    if (animator) animator->setEnabled(true);
    if (agent) agent->setEnabled(false);
    if (obstacle) {
        obstacle->setEnabled(true);
        obstacle->setCarving(true);
        // Carving while it moves keeps the bots from walking through the player's prop. The hole reaches an
        // agent's radius past the prop on every side, so re-cutting it only once the prop has moved that far
        // still keeps the whole prop inside it, at a fraction of the tile rebuilds of re-cutting every step.
        obstacle->setCarveOnlyStationary(false);
        // Read before the change below, so that Cleanup can put it back.
        previousMoveThreshold = obstacle->carvingMoveThreshold();
        const engine::NavMeshWorld* world = engine::NavMeshWorld::active();
        const engine::NavMeshSurface* surface = world ? world->surface() : nullptr;
        // The threshold is raised to the agent radius but not lowered: a previous 0.1 with a
        // radius of 0.5 becomes 0.5, while a previous 0.8 stays 0.8. Without a surface it is left
        // as it was.
        obstacle->setCarvingMoveThreshold(std::max(
            previousMoveThreshold, surface ? surface->settings().agentRadius : previousMoveThreshold));
    }
    targetTransform = &prop->transform();
    fixedJoystick = services::Joystick("PropInputPlayer");

    seekStageBotStart = RoundEvents::SeekStageBotStart.subscribe([this] { SeekStageBotEventStageStart(); });
    hideStagePlayerStart =
        RoundEvents::HideStagePlayerStart.subscribe([this] { HideStagePlayerEventStageStart(); });

    services::StartRing(prop->transform(), obstacle ? PropSize(*obstacle) : 1.0f);
    updateRoutine = prop->startRoutine(ControlRoutine());
    wallMask = services::AttachWallMask(prop->gameObject());
}

// The routine lives on the prop but works on this object, so it must stop before the object goes.
// The prop itself may already be gone.
PropInputPlayer::~PropInputPlayer() {
    if (Prop* prop = Target()) prop->stopRoutine(updateRoutine);
}

float PropInputPlayer::PropSize(const engine::NavMeshObstacle& obstacle) {
    if (obstacle.shape() == engine::NavMeshObstacle::Shape::Box) {
        return std::max(obstacle.size().x, obstacle.size().z);
    }
    return obstacle.radius() * 2.0f;
}

bool PropInputPlayer::IsRunning() const {
    const Prop* prop = Target();
    return prop && prop->isRoutineRunning(updateRoutine);
}

void PropInputPlayer::SetJumping(bool jumping) {
    if (animator) animator->setBool(AnimatorParameters::Jumping, jumping);
}

void PropInputPlayer::HideStagePlayerEventStageStart() {
    if (fixedJoystick) fixedJoystick->ShowCanvas();
    canMove = true;
    if (wallMask) wallMask->StartWallsChecking();
}

void PropInputPlayer::SeekStageBotEventStageStart() {
    canMove = false;
    SetJumping(false);
    if (fixedJoystick) fixedJoystick->HideCanvas();
}

engine::Routine PropInputPlayer::ControlRoutine() {
    for (;;) {
        co_await CashedWait::ForPhysicsStep();
        Step();
    }
}

void PropInputPlayer::Step() {
    const FixedJoystick* joystick = fixedJoystick.get();
    Prop* prop = Target();
    if (!canMove || !prop) {
        SetJumping(false);
        return;
    }
    // A resting stick brings the hide button up; the moving path at the end of Step takes it away
    // again.
    if (!joystick || joystick->JoystickInDeadZone()) {
        SetJumping(false);
        if (HideButton* button = HideButton::Instance()) button->Show();
        return;
    }
    const glm::vec2 d = joystick->MappedDirection();
    engine::Transform& t = prop->transform();
    // atan2 gets x first, so the angle is measured from +z: (0, 1) gives 0 degrees and (1, 0)
    // gives 90. The turn must come before forward() is read below, or the prop would step along
    // its old heading.
    t.setRotation(engine::eulerToQuat({0.0f, glm::degrees(std::atan2(d.x, d.y)), 0.0f}));
    const float a = glm::length(d);
    const LevelBalance& balance = services::CurrentBalance();
    // The step grows with the stick: at length 0.5, a speed of 4 and a step of 0.02 s, the prop
    // moves 0.04 units.
    const glm::vec3 next =
        t.position() + t.forward() * (a * balance.PropSpeed() * services::PropFixedDeltaTime());
    if (engine::Rigidbody* body = prop->Rigidbody()) {
        body->movePosition(next);
    } else {
        t.setPosition(next);
    }
    SetJumping(a >= balance.PropJumpThreshold());
    if (HideButton* button = HideButton::Instance()) button->Hide();
}

// The obstacle stays enabled but stops carving, so the prop no longer cuts the mesh.
void PropInputPlayer::Cleanup() {
    if (Prop* prop = Target()) prop->stopRoutine(updateRoutine);
    updateRoutine = {};
    seekStageBotStart.reset();
    hideStagePlayerStart.reset();
    SetJumping(false);
    if (obstacle) {
        obstacle->setCarveOnlyStationary(false);
        obstacle->setEnabled(true);
        obstacle->setCarving(false);
        obstacle->setCarvingMoveThreshold(previousMoveThreshold);
    }
    if (HideButton* button = HideButton::Instance()) button->Hide();
    services::StopRing();
    services::DetachWallMask(wallMask);
}

}  // namespace hideaway
