/*
 * Lets a bot prop betray itself to a hunting player. A hunter entering the sphere trigger starts a
 * one-shot timer routine, and leaving stops it. When the timer runs out, the routine measures the
 * real distance, raises the alarm, triggers the hop and starts its own successor, so the chain
 * lasts only while the hunter is in range.
 */
#include "game/common/PropJumpTrigger.h"

#include <glm/geometric.hpp>

#include "game/common/CharactersSpawner.h"
#include "game/levels/Level.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"

namespace hideaway {

namespace {

const LevelBalance& CurrentBalance() {
    // Static, so the reference handed out stays valid after the return when there is no level.
    static const LevelBalance defaults;
    const Level* level = Level::Current();
    return level ? level->LevelBalance() : defaults;
}

// Whether the player hides this round. Without a spawner (a bare test world) only such a round has a player
// prop.
bool PlayerIsProp() {
    if (const CharactersSpawner* spawner = CharactersSpawner::Current()) return spawner->PlayerIsProp();
    return Prop::PlayerProp() != nullptr;
}

}  // namespace

void PropJumpTrigger::awake() {
    sphereCollider = engine::Ref<engine::SphereCollider>(getComponent<engine::SphereCollider>());
    if (jumpAlarm) jumpAlarm->setActive(false);
}

void PropJumpTrigger::onEnable() {
    if (engine::SphereCollider* sphere = sphereCollider.get()) {
        sphere->setIsTrigger(true);
        sphere->setRadius(CurrentBalance().PropJumpRadius());
    }
}

void PropJumpTrigger::onDisable() {
    if (jumpAlarm) jumpAlarm->setActive(false);
}

void PropJumpTrigger::onTriggerEnter(engine::Collider& other) {
    // When the player is the one hiding, no timer is ever started.
    if (PlayerIsProp()) return;
    enteredHunter = engine::Ref<Hunter>(other.gameObject().getComponent<Hunter>());
    if (!enteredHunter) return;
    RestartTimer();
}

void PropJumpTrigger::onTriggerExit(engine::Collider& other) {
    if (PlayerIsProp()) return;
    enteredHunter = engine::Ref<Hunter>(other.gameObject().getComponent<Hunter>());
    if (enteredHunter) StopTimer();
}

void PropJumpTrigger::RestartTimer() {
    // Stopping first keeps a single chain alive when the hunter enters twice.
    StopTimer();
    jumpTimer = startRoutine(JumpTimer());
}

void PropJumpTrigger::StopTimer() {
    stopRoutine(jumpTimer);
    jumpTimer = {};
}

engine::Routine PropJumpTrigger::JumpTimer() {
    const LevelBalance& balance = CurrentBalance();
    co_await CashedWait::ForSeconds(balance.PropJumpDelay());
    // The stored handle still names this routine, which is past its wait. Clearing it makes
    // IsTimerRunning() false unless a successor is started below.
    jumpTimer = {};
    Hunter* hunter = enteredHunter.get();
    Prop* prop = attachedProp.get();
    if (!hunter) co_return;
    // The distance is checked again because the hunter may have moved during the delay; exactly on
    // the radius counts as outside.
    if (prop && glm::distance(hunter->transform().position(), prop->transform().position()) <
                    CurrentBalance().PropJumpRadius()) {
        if (jumpAlarm) jumpAlarm->setActive(true);
        if (engine::Animator* animator = prop->Animator()) animator->setTrigger(AnimatorParameters::JumpOnce);
        jumpTimer = startRoutine(JumpTimer());
    } else {
        enteredHunter.reset();
    }
}

}  // namespace hideaway
