/*
 * Runs a tails bot through its navigation agent, with a decision on each physics step while the
 * agent is enabled. Without a tail the bot heads for the player NearestPlayer returns. With one it
 * cycles through two routines linked by two flags: Flight raises isRunning and, on arrival,
 * avoidNeeded; SideStep clears avoidNeeded at its start and isRunning on arrival, which lets the
 * next Flight begin. Agent speed is set apart from this, whenever the hunters' time scale changes.
 */
#include "game/units/input/TailsPlayerInputAI.h"

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/common/TimeManager.h"
#include "game/levels/LevelBalance.h"
#include "game/tools/Waiters.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/input/PlayerControlServices.h"

namespace hideaway {

namespace {

// Without a time manager the scale is 1, which leaves the speed unscaled.
float HunterTimeScale() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->HunterTimeScale() : 1.0f;
}

glm::vec3 NearestOnMesh(const glm::vec3& point) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::samplePosition(point, hit, 0.0f, engine::NavMesh::AllAreas)) return hit.position;
    return point;
}

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

// The speed is set directly once, because the subscription further down reports later changes and
// not the present scale. A unit without an agent still gets its routine, which then skips its
// decisions.
TailsPlayerInputAI::TailsPlayerInputAI(TailsPlayer* target_) : InputMethod<TailsPlayer>(target_) {
    TailsPlayer* unit = Target();
    if (!unit) {
        engine::Debug::error("TailsPlayerInputAI made without a tails player; it steers nothing");
        return;
    }
    player = engine::Ref<TailsPlayer>(unit);
    if (engine::NavMeshAgent* agent = unit->Agent()) {
        agent->setEnabled(true);
        TimeManagerEventHunterTimeChange(HunterTimeScale());
    } else {
        engine::Debug::error(engine::str("TailsPlayerInputAI: ", unit->name(), " has no navigation agent"));
    }
    hunterTimeChange = TimeManager::EventHunterTimeChange.subscribe(
        [this](float timeScale) { TimeManagerEventHunterTimeChange(timeScale); });
    updateRoutine = unit->startRoutine(DecisionRoutine());
}

// Three routines on the unit work on this object's fields, so they are stopped before those fields
// go.
TailsPlayerInputAI::~TailsPlayerInputAI() {
    if (TailsPlayer* unit = Target()) {
        unit->stopRoutine(updateRoutine);
        unit->stopRoutine(flightRoutine);
        unit->stopRoutine(sideStepRoutine);
    }
}

void TailsPlayerInputAI::Cleanup() {
    if (TailsPlayer* unit = Target()) {
        // The flight and the side step run on the unit too; neither outlives this brain.
        unit->stopRoutine(updateRoutine);
        unit->stopRoutine(flightRoutine);
        unit->stopRoutine(sideStepRoutine);
        if (engine::NavMeshAgent* agent = unit->Agent()) agent->setEnabled(false);
    }
    updateRoutine = {};
    hunterTimeChange.reset();
}

bool TailsPlayerInputAI::IsRunning() const {
    const TailsPlayer* unit = Target();
    return unit && unit->isRoutineRunning(updateRoutine);
}

// With a hunter speed of 4 and a time scale of 0.5, the agent gets 4 * 0.975 * 0.5 = 1.95.
void TailsPlayerInputAI::TimeManagerEventHunterTimeChange(float timeScale) {
    TailsPlayer* unit = player.get();
    engine::NavMeshAgent* agent = unit ? unit->Agent() : nullptr;
    if (agent)
        agent->setSpeed(PlayerControlServices::CurrentBalance().HunterSpeed() * SpeedFactor * timeScale);
}

// The first pass enables the agent once more after the first physics step. Later on a disabled
// agent merely pauses the decisions, while a lost unit ends the routine. MovementDecision and
// AnimationUpdate rely on these checks and use the unit without testing it.
engine::Routine TailsPlayerInputAI::DecisionRoutine() {
    bool first = true;
    for (;;) {
        co_await CashedWait::ForPhysicsStep();
        TailsPlayer* unit = player.get();
        if (!unit) co_return;
        engine::NavMeshAgent* agent = unit->Agent();
        if (first && agent) agent->setEnabled(true);
        first = false;
        if (!agent || !agent->enabled()) continue;
        MovementDecision();
        AnimationUpdate();
    }
}

void TailsPlayerInputAI::MovementDecision() {
    TailsPlayer* unit = player.get();
    engine::NavMeshAgent* agent = unit->Agent();
    // An inactive unit is sent to where it already stands, which halts it in place of its last
    // destination.
    if (!unit->IsActive()) {
        agent->setDestination(unit->Position());
        return;
    }
    TailsPlayer* nearest = unit->NearestPlayer();
    if (!nearest) return;
    if (!unit->HasTail()) {
        if (!agent->enabled()) {
            engine::Debug::log("Agent wass disabled on ", unit->name(), " , enabling");
            agent->setEnabled(true);
        }
        agent->setDestination(nearest->Position());
        return;
    }
    // isRunning stays set from the start of Flight to the end of SideStep, so this step does not
    // start a second flight while a side step is under way.
    if (!isRunning) flightRoutine = unit->startRoutine(Flight());
    // avoidNeeded is cleared as SideStep's first statement, before its wait, so one arrival leads
    // to one side step.
    if (avoidNeeded) sideStepRoutine = unit->startRoutine(SideStep());
}

void TailsPlayerInputAI::AnimationUpdate() {
    TailsPlayer* unit = player.get();
    engine::Animator* animator = unit->Animator();
    if (!animator) return;
    const engine::NavMeshAgent* agent = unit->Agent();
    const float speed = unit->IsActive() && agent ? glm::length(agent->velocity()) : 0.0f;
    animator->setFloat(AnimatorParameters::VelocityY, speed);
}

// Height is dropped, so the direction is level: from (0, 0, 0), a unit at (3, 0, 4) gets the
// direction (0.6, 0, 0.8), and a distance of 60 aims at (39, 0, 52) before the mesh query. Points
// that coincide on the floor give no direction, and the goal stays at the unit; the length check
// avoids a division by zero.
glm::vec3 TailsPlayerInputAI::FlightGoal(const glm::vec3& position, const glm::vec3& from, float distance) {
    glm::vec3 away = position - from;
    away.y = 0.0f;
    const float length = glm::length(away);
    away = length > 1e-5f ? away / length : glm::vec3(0.0f);
    return NearestOnMesh(position + away * distance);
}

glm::vec3 TailsPlayerInputAI::SideStepGoal(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 onA = NearestOnMesh(a);
    const glm::vec3 onB = NearestOnMesh(b);
    return SquaredDistance(onA, a) < SquaredDistance(onB, b) ? onA : onB;
}

// The corner count decides how an empty path is read: Flight asks for 1 and counts it as arrived,
// while SideStep asks for 2 and keeps waiting. A path of one corner likewise ends a flight, once
// the unit is near it, but not a side step.
bool TailsPlayerInputAI::ArrivedAtPathEnd(size_t minimumCorners) const {
    const TailsPlayer* unit = player.get();
    const engine::NavMeshAgent* agent = unit ? unit->Agent() : nullptr;
    // A unit or agent gone, or a path that could not be planned: nothing to wait for.
    if (!agent || !agent->enabled()) return true;
    const auto& corners = agent->path().corners;
    if (corners.empty()) return minimumCorners <= 1;
    if (corners.size() < minimumCorners) return false;
    return glm::distance(unit->Position(), corners.back()) <= magnitudeTreshold;
}

engine::Routine TailsPlayerInputAI::Flight() {
    isRunning = true;
    if (TailsPlayer* unit = player.get()) {
        const TailsPlayer* enemy = unit->NearestPlayer();
        // Without an enemy the unit flees from its own position, which FlightGoal turns into no
        // movement.
        const glm::vec3 from = enemy ? enemy->Position() : unit->Position();
        if (engine::NavMeshAgent* agent = unit->Agent())
            agent->setDestination(FlightGoal(unit->Position(), from, multiplyK));
    }
    const engine::WaitUntil arrived{[this] { return ArrivedAtPathEnd(1); }};
    co_await arrived;
    avoidNeeded = true;
}

engine::Routine TailsPlayerInputAI::SideStep() {
    avoidNeeded = false;
    if (TailsPlayer* unit = player.get()) {
        const TailsPlayer* enemy = unit->NearestPlayer();
        // The candidates lie as far to each side as the enemy is away, so a distant enemy makes
        // for a wide step.
        const float reach = enemy ? glm::distance(unit->Position(), enemy->Position()) : 0.0f;
        const glm::vec3 right = unit->transform().right();
        const glm::vec3 at = unit->Position();
        if (engine::NavMeshAgent* agent = unit->Agent())
            agent->setDestination(SideStepGoal(at + right * reach, at - right * reach));
    }
    const engine::WaitUntil arrived{[this] { return ArrivedAtPathEnd(2); }};
    co_await arrived;
    isRunning = false;
}

}  // namespace hideaway
