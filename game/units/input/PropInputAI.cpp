/*
 * Walks a bot prop to a hiding spot within the time its hide stage allows. A hide-stage event
 * starts HidingRoutine, which takes random detours while the time budget covers them and then
 * heads for finalDestination. The seek-stage events cut that short: Hide stops the prop where it
 * stands, while InstaHide puts it at the chosen spot. All three endings start
 * DisableAndEnableGravity, which holds the prop still for a few frames. BookTime keeps the budget
 * that the detour decisions depend on.
 */
#include "game/units/input/PropInputAI.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/TimeManager.h"
#include "game/events/RoundEvents.h"
#include "game/extensions/NavigationAgentExtensions.h"
#include "game/levels/Level.h"
#include "game/units/AnimatorParameters.h"

namespace hideaway {

namespace {

const LevelBalance& CurrentBalance() {
    static const LevelBalance defaults;
    const Level* level = Level::Current();
    return level ? level->LevelBalance() : defaults;
}

float PropTimeScale() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->PropTimeScale() : 1.0f;
}

std::string VectorText(const glm::vec3& v) {
    // snprintf cuts the text off at the buffer's size, so huge coordinates are shortened and do
    // not overflow it.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

float Length(const engine::NavMeshPath& path) {
    return NavigationAgentExtensions::CalculateLength(path);
}

}  // namespace

PropInputAI::PropInputAI(Prop* target_, std::span<const AreaType> areas_)
    : InputMethod<Prop>(target_), areas(areas_.begin(), areas_.end()) {
    // Guarantees at least one entry, which ChooseSpot needs for its random index.
    if (areas.empty()) areas.push_back(AreaType::Any);
    Prop* prop = Target();
    if (!prop) {
        engine::Debug::error("PropInputAI made without a prop; it steers nothing");
        return;
    }
    agent = prop->getComponent<engine::NavMeshAgent>();
    obstacle = prop->getComponent<engine::NavMeshObstacle>();
    animator = prop->Animator();
    SetJumping(false);
    if (animator) animator->setEnabled(true);
    // The obstacle goes off before the agent comes on; StopAtSpot swaps them back, again switching
    // off first.
    if (obstacle) obstacle->setEnabled(false);
    if (agent) {
        agent->setEnabled(true);
        agent->setSpeed(CurrentBalance().PropSpeed() * PropTimeScale());
    } else {
        engine::Debug::error(engine::str("PropInputAI: ", prop->name(), " has no navigation agent"));
    }
    transform = &prop->transform();

    propTimeChange = TimeManager::EventPropTimeChange.subscribe(
        [this](float timeScale) { TimeManagerEventPropTimeChange(timeScale); });
    // The flag tells the routine which stage's time to plan with: false for the bot's hide stage,
    // true for the player's.
    hideBotStart = RoundEvents::HideStageBotStart.subscribe([this] { HideStateEventStageStart(false); });
    hidePlayerStart = RoundEvents::HideStagePlayerStart.subscribe([this] { HideStateEventStageStart(true); });
    seekPlayerStart = RoundEvents::SeekStagePlayerStart.subscribe([this] { InstaHide(); });
    seekBotStart = RoundEvents::SeekStageBotStart.subscribe([this] { Hide(); });
}

// The hiding routine runs on the prop but works on this object's members, so it may not outlive
// them.
PropInputAI::~PropInputAI() {
    if (Prop* prop = Target()) prop->stopRoutine(routine);
}

void PropInputAI::Cleanup() {
    // The hiding routine is left to the seek-stage handlers, which run right after in the same raise.
    if (agent) agent->setEnabled(false);
    if (obstacle) obstacle->setEnabled(true);
    SetJumping(false);
    propTimeChange.reset();
    hideBotStart.reset();
    hidePlayerStart.reset();
    seekPlayerStart.reset();
    seekBotStart.reset();
}

bool PropInputAI::IsHiding() const {
    const Prop* prop = Target();
    return prop && prop->isRoutineRunning(routine);
}

void PropInputAI::TimeManagerEventPropTimeChange(float timeScale) {
    // Scales the balance speed, not the agent's current speed, so changes do not pile up: 0.5
    // followed by 1 is back at full speed.
    if (agent) agent->setSpeed(CurrentBalance().PropSpeed() * timeScale);
}

void PropInputAI::HideStateEventStageStart(bool playerHides) {
    Prop* prop = Target();
    if (!prop) return;
    // A new hide stage replaces a hide still under way. The handle is cleared before the activity
    // check, so an inactive prop keeps no stale one.
    prop->stopRoutine(routine);
    routine = {};
    if (!prop->gameObject().activeInHierarchy()) {
        engine::Debug::warning(engine::str(prop->name(), " is not in the round; it does not hide"));
        return;
    }
    routine = prop->startRoutine(HidingRoutine(playerHides));
}

glm::vec3 PropInputAI::PickPoint(AreaType area) {
    if (Level* level = Level::Current()) return level->PickRandomPoint(area);
    engine::Debug::warning("No level to hide in; the prop stays where it is");
    return transform ? transform->position() : glm::vec3(0.0f);
}

glm::vec3 PropInputAI::ChooseSpot() {
    // A draw below MyAreaPropChance picks one of the prop's own areas, otherwise the whole level
    // is open. An area listed twice is twice as likely as one listed once.
    if (engine::Random::value() < CurrentBalance().MyAreaPropChance()) {
        const int index = engine::Random::range(0, static_cast<int>(areas.size()));
        return PickPoint(areas[static_cast<size_t>(index)]);
    }
    return PickPoint(AreaType::Any);
}

bool PropInputAI::PathFrom(const glm::vec3& from, const glm::vec3& to, engine::NavMeshPath& path) {
    return engine::NavMesh::calculatePath(from, to, engine::NavMesh::AllAreas, path);
}

// Charges the time since the last call to the budget and moves the mark, so no second is counted
// twice. With 30 seconds at the start, calls at 4 and 10 seconds leave 26 and then 20.
void PropInputAI::BookTime() {
    const double now = engine::Time::time();
    timeAvailable -= now - timeCkeck;
    timeCkeck = now;
}

engine::Routine PropInputAI::HidingRoutine(bool playerHides) {
    const LevelBalance& balance = CurrentBalance();
    goingToSpot = false;
    finalDestination = ChooseSpot();
    moveSpeed = balance.PropSpeed();
    // Written as a negation so that NaN is caught along with zero and negative speeds; the path
    // lengths below are divided by this value.
    if (!(moveSpeed > 0.0f)) {
        engine::Debug::warning(engine::str("propSpeed ", moveSpeed, " cannot plan a hide; planning with 1"));
        moveSpeed = 1.0f;
    }
    timeAvailable = playerHides ? balance.HideStagePlayerTime() : balance.HideStageBotTime();
    timeCkeck = startTime = engine::Time::time();
    destinationRecalculationsAmount = PATH_DESTIONATION_RECALCULATIONS;

    while (!goingToSpot) {
        const glm::vec3 intermediate = PickPoint(AreaType::Any);
        if (!transform || !PathFrom(transform->position(), intermediate, pathToIntermediate)) {
            // Waiting a frame before the next draw keeps a run of unreachable points from spinning
            // the loop without ever yielding.
            co_await engine::nextFrame;
            continue;
        }
        if (!PathFrom(intermediate, finalDestination, pathOnwards)) {
            // The spot cannot be reached from this point, so the spot itself is drawn again.
            // InstaHide uses the same field and follows the change.
            finalDestination = ChooseSpot();
            co_await engine::nextFrame;
            continue;
        }
        BookTime();
        const float lengthA = Length(pathToIntermediate);
        timeToReachDestination = lengthA / moveSpeed;
        // A detour is taken only if both legs and the reserve fit. At speed 2, a detour of 10 and
        // an onward path of 6 need 5 + 3 = 8 seconds plus TIME_ADDITIONAL.
        if (timeAvailable >= lengthA / moveSpeed + Length(pathOnwards) / moveSpeed + TIME_ADDITIONAL) {
            if (agent) agent->setPath(pathToIntermediate);
            SetJumping(true);
            // The detour is checked at fifths of its walking time, reached or not.
            for (i = 0; i < PATH_PRECISION_RECALCULATIONS;) {
                co_await dynamicWaiter.WaitForSeconds(timeToReachDestination / PATH_PRECISION_RECALCULATIONS);
                while (!transform ||
                       !PathFrom(transform->position(), finalDestination, pathToFinalDestination)) {
                    co_await engine::nextFrame;
                }
                BookTime();
                // Measured from where the prop is now. Once the direct way would eat into the
                // reserve, the rest of the detour is dropped and the outer loop decides again.
                if (timeAvailable < Length(pathToFinalDestination) / moveSpeed + TIME_ADDITIONAL) break;
                ++i;
            }
            SetJumping(false);
            pathToIntermediate.clearCorners();
            continue;
        }
        // A detour that is too long costs one retry, since another random point may lie closer.
        // The count is set once per hide and not refilled after a successful detour; at zero the
        // prop goes straight to its spot.
        if (destinationRecalculationsAmount > 0) {
            --destinationRecalculationsAmount;
            co_await engine::nextFrame;
            continue;
        }
        goingToSpot = true;
    }

    SetJumping(true);
    while (true) {
        while (!transform || !PathFrom(transform->position(), finalDestination, pathToFinalDestination)) {
            co_await engine::nextFrame;
        }
        if (agent) agent->setPath(pathToFinalDestination);
        // Sleeps for half the estimated walk and then plans again, so checks grow denser near the
        // spot: with 8 seconds to go it waits 4, then about 2, then about 1.
        co_await dynamicWaiter.WaitForSeconds(Length(pathToFinalDestination) / moveSpeed * 0.5f);
        // An agent that is missing or off the mesh can never report arrival, so the prop settles
        // where it is.
        if (!agent || !agent->isOnNavMesh()) break;
        // The remaining distance counts only while the agent holds a path; otherwise the loop
        // plans a new one.
        if (agent->hasPath() && agent->remainingDistance() < PATH_FINAL_DESTINATION_PRECISION) break;
    }
    StopAtSpot();
}

void PropInputAI::StopAtSpot() {
    SetJumping(false);
    if (agent) agent->setEnabled(false);
    if (obstacle) obstacle->setEnabled(true);
    // Called from inside the hiding routine, which is about to end by itself, so the handle is
    // just cleared, not stopped.
    routine = {};
    engine::Debug::debug("Me stop ", 30.0 - (engine::Time::time() - startTime));
    // The handle of the gravity routine is not kept, so a later stop of the hiding routine leaves
    // it running.
    if (Prop* prop = Target()) prop->startRoutine(DisableAndEnableGravity(prop));
}

void PropInputAI::Hide() {
    Prop* prop = Target();
    if (!prop) return;
    if (prop->gameObject().activeInHierarchy()) prop->startRoutine(DisableAndEnableGravity(prop));
    engine::Debug::debug("Hide ", AgentName());
    if (agent) agent->setEnabled(false);
    prop->stopRoutine(routine);
    routine = {};
    SetJumping(false);
}

void PropInputAI::InstaHide() {
    Prop* prop = Target();
    if (!prop) return;
    engine::Debug::debug("Insta hide ", AgentName());
    // Stopped before the move, or the routine could still send the agent along an older path.
    prop->stopRoutine(routine);
    routine = {};
    if (agent && agent->isOnNavMesh()) {
        agent->setDestination(finalDestination);
        const bool warped = agent->warp(finalDestination);
        engine::Debug::debug(AgentName(), " warped! ", warped ? "True" : "False");
        SetJumping(false);
    } else {
        engine::Debug::debug(AgentName(), " teleported! ", VectorText(finalDestination));
        // Placed 0.1 above the spot; the gravity routine started below holds it there before it
        // can settle.
        prop->transform().setPosition(finalDestination + glm::vec3(0.0f, 0.1f, 0.0f));
    }
    if (prop->gameObject().activeInHierarchy()) prop->startRoutine(DisableAndEnableGravity(prop));
}

// The reference is taken by value so that it lives in the coroutine's frame, and it is tested
// after each wait because the prop may be destroyed meanwhile.
engine::Routine PropInputAI::DisableAndEnableGravity(engine::Ref<Prop> prop) {
    if (!prop) co_return;
    engine::Ref<engine::Rigidbody> body(prop->Rigidbody());
    if (body) body->setUseGravity(false);
    const glm::vec3 held = prop->transform().position();
    for (int frame = 0; frame < 5; ++frame) {
        co_await engine::nextFrame;
        if (!prop) co_return;
        // Writing the position back each frame undoes any drift from physics or a last agent move.
        prop->transform().setPosition(held);
    }
    if (body) {
        // Velocity is cleared before gravity returns, so speed gathered during the hold does not
        // carry the prop away.
        body->setVelocity(glm::vec3(0.0f));
        body->setUseGravity(true);
    }
}

void PropInputAI::SetJumping(bool jumping) {
    if (animator) animator->setBool(AnimatorParameters::Jumping, jumping);
}

const std::string& PropInputAI::AgentName() const {
    // Static because the function returns a reference, which must stay valid when there is neither
    // agent nor prop.
    static const std::string none("(no prop)");
    if (agent) return agent->gameObject().name();
    const Prop* prop = Target();
    return prop ? prop->name() : none;
}

}  // namespace hideaway
