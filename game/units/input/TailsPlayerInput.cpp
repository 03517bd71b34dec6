/*
 * Drives the player's tails unit from the joystick. The constructor hands the unit over from its
 * navigation agent to a routine on the unit that calls Step once per physics step; Step turns the
 * unit by a limited amount, then moves it along its new heading, kept on the mesh. Turning and
 * running share one heading error, so a sharp turn costs speed. Tail events go straight to the
 * announcer and do not touch the movement.
 */
#include "game/units/input/TailsPlayerInput.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/levels/LevelBalance.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/HunterInputPlayer.h"
#include "game/units/input/PlayerControlServices.h"
#include "game/widgets/TailAnnouncerPopup.h"

namespace hideaway {

namespace services = PlayerControlServices;

namespace {

// The ring under the player's unit, as wide as the unit at the tails arena's size.
constexpr float RingSize = 0.5f;

}  // namespace

// Without a unit this logs and returns, leaving the references empty and no routine running. The
// agent is switched off so that it does not move the unit against the stick.
TailsPlayerInput::TailsPlayerInput(TailsPlayer* target_) : InputMethod<TailsPlayer>(target_) {
    TailsPlayer* player = Target();
    if (!player) {
        engine::Debug::error("TailsPlayerInput made without a tails player; it steers nothing");
        return;
    }
    targetTransform = &player->transform();
    fixedJoystick = services::Joystick("TailsPlayerInput");
    if (engine::NavMeshAgent* agent = player->Agent()) agent->setEnabled(false);
    player->gameObject().setActive(true);
    body = player->OwnBody();
    if (engine::Rigidbody* b = body.get()) b->setIsKinematic(false);

    if (FixedJoystick* joystick = fixedJoystick.get()) joystick->ShowCanvas();
    updateRoutine = player->startRoutine(MovementRoutine());
    services::StartRing(player->transform(), RingSize);
    // The arena's walls are cut away in front of the player's unit, as in a hide-and-seek round.
    wallMask = services::AttachWallMask(player->gameObject());
    if (CommonWallMask* mask = wallMask.get()) mask->StartWallsChecking();

    // The handlers capture nothing and look the announcer up when the event fires, so a popup that
    // is absent at that moment is skipped.
    if (hideaway::TailController* tail = player->TailController()) {
        tailPicked = tail->EventOnTailPicked.subscribe([] {
            if (TailAnnouncerPopup* announcer = TailAnnouncerPopup::Current()) announcer->KeepAnnounce();
        });
        tailDropped = tail->EventOnTailDropped.subscribe([] {
            if (TailAnnouncerPopup* announcer = TailAnnouncerPopup::Current()) announcer->GrabAnnounce();
        });
    }
}

// The routine runs on the unit and calls into this object, so it must be stopped before the object
// goes.
TailsPlayerInput::~TailsPlayerInput() {
    if (TailsPlayer* player = Target()) player->stopRoutine(updateRoutine);
}

bool TailsPlayerInput::IsRunning() const {
    const TailsPlayer* player = Target();
    return player && player->isRoutineRunning(updateRoutine);
}

void TailsPlayerInput::Cleanup() {
    if (TailsPlayer* player = Target()) player->stopRoutine(updateRoutine);
    updateRoutine = {};
    tailPicked.reset();
    tailDropped.reset();
    services::StopRing();
    services::DetachWallMask(wallMask);
}

engine::Routine TailsPlayerInput::MovementRoutine() {
    for (;;) {
        co_await CashedWait::ForPhysicsStep();
        Step();
    }
}

void TailsPlayerInput::SetVelocity(float x, float y) {
    TailsPlayer* player = Target();
    engine::Animator* animator = player ? player->Animator() : nullptr;
    if (!animator) return;
    animator->setFloat(AnimatorParameters::VelocityX, x);
    animator->setFloat(AnimatorParameters::VelocityY, y);
}

void TailsPlayerInput::Step() {
    TailsPlayer* player = Target();
    FixedJoystick* joystick = fixedJoystick.get();
    if (!player || !joystick) return;
    // Both exits zero the animator's velocity, or the unit would keep playing its run while
    // standing still.
    if (joystick->ButtonRealeased() || !player->IsActive()) {
        joystick->ResetReleaseFlag();
        SetVelocity(0.0f, 0.0f);
        return;
    }
    if (joystick->JoystickInDeadZone()) {
        SetVelocity(0.0f, 0.0f);
        return;
    }
    const glm::vec2 d = joystick->MappedDirection();
    const LevelBalance& balance = services::CurrentBalance();
    const float step = services::HunterFixedDeltaTime();
    engine::Transform& t = player->transform();
    const float delta =
        HunterInputPlayer::HeadingDelta(t.eulerAngles().y, glm::degrees(std::atan2(d.x, d.y)));
    // The turn rate follows the heading error up to 90 degrees: an error of 45 turns at half of
    // HunterAngleSpeed, 90 or more at the full rate. Rotating before forward() is read makes the
    // run follow the new heading.
    t.rotate({0.0f, 1.0f, 0.0f}, std::clamp(delta / 90.0f, -1.0f, 1.0f) * balance.HunterAngleSpeed() * step,
             engine::Space::World);
    // Falls from 1 when the unit faces the stick to 0 at 90 degrees off. It uses the error from
    // before this step's turn.
    const float facing = 1.0f - std::min(std::abs(delta) / 90.0f, 1.0f);
    const float m = glm::length(d);
    if (engine::Animator* animator = player->Animator())
        animator->setFloat(AnimatorParameters::VelocityY, m * facing);
    // The added 0.1 keeps the unit creeping through sharp turns: at 90 degrees off or more it
    // moves at a tenth of its speed, at 45 degrees at 0.6, and within 9 degrees at the full speed
    // the stick asks for.
    const float distance = m * std::clamp(facing + 0.1f, 0.0f, 1.0f) * balance.HunterSpeed() * step;
    // Edges of the arena's mesh stop the run and let it slide along them, as walls do a person.
    const glm::vec3 to = HunterInputPlayer::WalkOnMesh(t.position(), t.position() + t.forward() * distance);
    if (engine::Rigidbody* b = body.get()) {
        b->movePosition(to);
    } else {
        t.setPosition(to);
    }
}

}  // namespace hideaway
