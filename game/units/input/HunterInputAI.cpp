/*
 * Steers a bot hunter through one routine that draws furniture or a prop, walks there, waits out
 * the punch delay, punches and draws again. The seek stage event starts DecisionLoop on the
 * hunter, and Cleanup or the destructor stops it. The nested steps run one after another and share
 * the search radius, the candidate list, the planned path and the stall counter, so two loops must
 * not run at once. The hunter or its agent can go during a frame's wait, which is why the walks
 * test them again after it.
 */
#include "game/units/input/HunterInputAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "game/common/TimeManager.h"
#include "game/events/RoundEvents.h"
#include "game/levels/Level.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/PropInRangeTester.h"

namespace hideaway {

namespace {

// With no interior near the player and a chance of 1, the interior-or-prop choice would be drawn forever
// within one frame; past this many empty draws the hunter waits for the next frame instead.
constexpr int MaxEmptyInteriorDrawsPerFrame = 64;

// Looks the level up on each call, so the numbers follow a change of level; built-in defaults
// serve when there is none.
const LevelBalance& CurrentBalance() {
    static const LevelBalance defaults;
    const Level* level = Level::Current();
    return level ? level->LevelBalance() : defaults;
}

float HunterTimeScale() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->HunterTimeScale() : 1.0f;
}

// Height is left out, so a target on a shelf counts as near as one on the floor below it: (0, 0,
// 0) and (3, 5, 4) are 5 apart.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Matches the collider's own object, so a collider on a child of the object does not count.
bool HasVolumeOn(const std::vector<engine::Collider*>& volumes, const engine::GameObject* object) {
    return std::any_of(volumes.begin(), volumes.end(),
                       [object](const engine::Collider* c) { return c && &c->gameObject() == object; });
}

}  // namespace

HunterInputAI::HunterInputAI(Hunter* target_) : InputMethod<Hunter>(target_) {
    ignorePlayer = !ignorePlayer;
    // Room for every prop and piece of furniture near the player, so the search loop never grows them
    // mid-round.
    props.reserve(64);
    overlaps.reserve(128);
    weights.reserve(64);
    Hunter* hunter = Target();
    if (!hunter) {
        engine::Debug::error("HunterInputAI made without a hunter; it steers nothing");
        return;
    }
    transform = &hunter->transform();
    agent = hunter->getComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->setSpeed(CurrentBalance().HunterSpeed() * HunterTimeScale());
    } else {
        engine::Debug::error(engine::str("HunterInputAI: ", hunter->name(), " has no navigation agent"));
    }
    // The handlers hold this object's address, so the subscriptions may not outlive it. Without a
    // hunter the constructor has returned before here, and no stage event reaches the object.
    hunterTimeChange = TimeManager::EventHunterTimeChange.subscribe(
        [this](float timeScale) { TimeManagerEventHunterTimeChange(timeScale); });
    seekStageStart = RoundEvents::SeekStageBotStart.subscribe([this] { SeekStateEventStageStart(); });
}

HunterInputAI::~HunterInputAI() {
    // The routine lives on the hunter but works on this object's members, so it must stop before
    // they are gone.
    if (Hunter* hunter = Target()) hunter->stopRoutine(routine);
}

// Leaves the object idle for good: with the subscriptions dropped, a later stage start no longer
// revives the loop. A second call finds nothing more to undo.
void HunterInputAI::Cleanup() {
    if (agent) agent->setEnabled(false);
    if (Hunter* hunter = Target()) hunter->stopRoutine(routine);
    routine = {};
    hunterTimeChange.reset();
    seekStageStart.reset();
}

bool HunterInputAI::IsRunning() const {
    const Hunter* hunter = Target();
    return hunter && hunter->isRoutineRunning(routine);
}

// Walks along the weights until x is used up. Weights 2, 3, 5 with x 4 leave 2, then -1, so index
// 1 is picked. For x from 0 up, a weight of 0 is not picked, and an x that reaches the sum gives
// -1, which DrawTarget answers with its default.
int HunterInputAI::PickByWeight(std::span<const float> weights, float x) {
    for (size_t i = 0; i < weights.size(); ++i) {
        x -= weights[i];
        if (x < 0.0f) return static_cast<int>(i);
    }
    return -1;
}

void HunterInputAI::TimeManagerEventHunterTimeChange(float timeScale) {
    // Worked out from the balance's speed, not the agent's present one, so scales do not pile up:
    // a speed of 4 under scale 0.5 and then 1 goes to 2 and back to 4.
    if (agent) agent->setSpeed(CurrentBalance().HunterSpeed() * timeScale);
}

void HunterInputAI::SeekStateEventStageStart() {
    Hunter* hunter = Target();
    if (!hunter) return;
    hunter->gameObject().setActive(true);
    hunter->SetObstacleActive(false);
    if (!agent) {
        engine::Debug::error(engine::str("HunterInputAI: ", hunter->name(), " cannot seek without an agent"));
        return;
    }
    const Level* level = Level::Current();
    const engine::NavMeshSurface* surface =
        level ? level->gameObject().getComponentInChildren<engine::NavMeshSurface>(true) : nullptr;
    // The level's own surface goes first, then one found elsewhere in the scene; with neither, the
    // agent keeps its type.
    if (!surface) surface = engine::Engine::get().findObjectOfType<engine::NavMeshSurface>();
    if (surface) agent->setAgentTypeID(surface->agentTypeID());
    agent->setEnabled(true);
    // A repeated stage start replaces the running loop, as a second one would share its state.
    hunter->stopRoutine(routine);
    routine = hunter->startRoutine(DecisionLoop());
}

// The loop reads as the rule: decide between furniture and a prop, attack it, and decide again. Its steps
// are nested routines: each runs at once and hands back when it ends, and their frames come from the
// routine pool, so a decision allocates nothing once warm.
engine::Routine HunterInputAI::DecisionLoop() {
    // Set once for the whole loop; the search radius then carries over from one decision to the
    // next.
    StartSearch();
    while (CanSeek()) {
        // Stalled frames left from the last walk must not cut the next one short.
        ResetProgress(0.0f);
        if (DrawsInterior()) {
            co_await AttackInterior();
        } else {
            co_await AttackProp();
        }
    }
}

void HunterInputAI::StartSearch() {
    const LevelBalance& balance = CurrentBalance();
    playerWeightModifier = ignorePlayer ? 1.0f : balance.PlayerAttackMultiplier();
    // TakeTarget divides by this value, so it has to be positive; written this way round, the test
    // also catches a NaN.
    if (!(playerWeightModifier > 0.0f)) {
        engine::Debug::warning(engine::str("playerAttackMultiplier ", playerWeightModifier,
                                           " cannot shrink the hunter's search; using 1"));
        playerWeightModifier = 1.0f;
    }
    searchSphereRadius = balance.HunterSearchRadius();
    propsChosen = 0;
    warnedAboutSearchCentre = false;
    emptyInteriorDraws = 0;
    warnedAboutInteriors = false;
}

// Once this is false the loop ends, and the next stage start is what begins it again.
bool HunterInputAI::CanSeek() const {
    return Target() && agent && transform;
}

bool HunterInputAI::DrawsInterior() const {
    const float chance = CurrentBalance().AttackInteriorChance();
    // At chance 0 no number is drawn, and a drawn 0 cannot pass the <= test. A chance of 0.25
    // accepts draws up to 0.25.
    return chance > 0.0f && engine::Random::value() <= chance;
}

engine::Routine HunterInputAI::AttackInterior() {
    // An empty draw goes back to DecisionLoop, which chooses between furniture and prop afresh,
    // usually in the same frame.
    if (!PickInterior()) {
        if (TooManyEmptyInteriorDraws()) co_await engine::nextFrame;
        co_return;
    }
    emptyInteriorDraws = 0;
    agent->setStoppingDistance(InteriorStoppingDistance);
    agent->setDestination(interior->transform().position());
    // Gives the agent a frame with its new destination before WalkToInterior asks whether it has a
    // path.
    co_await engine::nextFrame;
    if (!agent) co_return;

    co_await WalkToInterior();
    co_await AwaitCooldown();
    PunchFacing(interior.get());
    co_await AwaitSwing();
    interior.reset();
}

bool HunterInputAI::TooManyEmptyInteriorDraws() {
    // The 64th empty draw in a row returns true and starts the count again; finding furniture or
    // turning to a prop also clears it.
    if (++emptyInteriorDraws < MaxEmptyInteriorDrawsPerFrame) return false;
    if (!warnedAboutInteriors) {
        engine::Debug::warning("The hunter finds no interior near the player's prop, draw after draw");
        warnedAboutInteriors = true;
    }
    emptyInteriorDraws = 0;
    return true;
}

engine::Routine HunterInputAI::WalkToInterior() {
    agent->setIsStopped(false);
    float walkDistance = HorizontalDistance(agent->destination(), transform->position());
    // A hunter that keeps closing in on its furniture walks on; only a stalled approach is given up.
    ResetProgress(walkDistance);
    while (agent && walkDistance > agent->stoppingDistance() && agent->hasPath()) {
        co_await engine::nextFrame;
        if (!agent) break;
        walkDistance = agent->remainingDistance();
        // lastDistance keeps the shortest distance so far, so pacing back and forth is a stall:
        // after 5 and 4.8, readings of 4.9 and 4.8 count as two stalled frames.
        const bool closer = walkDistance < lastDistance;
        if (!CountProgress(closer)) break;
        if (closer) lastDistance = walkDistance;
        SetWalkAnimation();
    }
    StopAgent();
}

engine::Routine HunterInputAI::AttackProp() {
    emptyInteriorDraws = 0;
    agent->setStoppingDistance(PropStoppingDistance);
    // Fills the list and its total weight, from which ChooseTarget then draws.
    CollectProps();
    pathToDestination.clearCorners();
    prop.reset();
    co_await ChooseTarget();
    if (!agent || !transform) co_return;

    Hunter* hunter = Target();
    if (!hunter) co_return;
    PropInRangeTester* tester = hunter->PropInRangeTester();
    if (tester && prop) tester->SetTargetProp(prop.get());
    // The agent walks the path that ChooseTarget left behind, rather than planning one of its own.
    agent->setPath(pathToDestination);
    co_await engine::nextFrame;
    if (!agent || !transform) co_return;

    co_await WalkToProp(tester);
    co_await AwaitCooldown();
    PunchFacing(prop ? &prop->gameObject() : nullptr);
    co_await AwaitSwing();
    pathToDestination.clearCorners();
    props.clear();
    prop.reset();
}

engine::Routine HunterInputAI::ChooseTarget() {
    while (!props.empty()) {
        Prop* target = DrawTarget();
        // The test is also the planning: on success pathToDestination already holds the way to
        // this prop.
        if (target && PlanPathTo(*target)) {
            TakeTarget(*target);
            co_return;
        }
        // No way there: drawn again next frame, without it.
        co_await engine::nextFrame;
        if (!transform) co_return;
    }
    // With no candidate left the hunter walks to a random point. The prop stays empty, so
    // AttackProp's punch at the end comes without a turn.
    PlanRandomWalk();
    co_await engine::nextFrame;
    prop.reset();
}

bool HunterInputAI::PlanPathTo(const Prop& target) {
    return engine::NavMesh::calculatePath(transform->position(), target.transform().position(),
                                          engine::NavMesh::AllAreas, pathToDestination);
}

void HunterInputAI::TakeTarget(Prop& target) {
    // A prop other than the player's narrows later searches, for furniture too: with a modifier of
    // 2, a radius of 16 becomes 8, then 4. The player's own prop leaves it as it is.
    if (&target != Prop::PlayerProp()) searchSphereRadius /= playerWeightModifier;
    ++propsChosen;
    prop = &target;
}

void HunterInputAI::PlanRandomWalk() {
    // Drawn even though nothing uses it, so a seeded round draws the same numbers as ever.
    engine::Random::range(0.0f, totalSum);
    Level* level = Level::Current();
    // Without a level the point is the hunter's own place, so it stays about where it is.
    const glm::vec3 point = level ? level->PickRandomPoint() : transform->position();
    engine::Debug::debug("Going to absolutelty random target!");
    engine::NavMesh::calculatePath(transform->position(), point, engine::NavMesh::AllAreas,
                                   pathToDestination);
}

// Ends when the tester reports the prop, the path is gone or the approach stalls.
engine::Routine HunterInputAI::WalkToProp(PropInRangeTester* tester) {
    agent->setIsStopped(false);
    while (agent && !(tester && tester->PropIsInRange()) && agent->hasPath()) {
        co_await engine::nextFrame;
        if (!agent || !transform) break;
        const float d = HorizontalDistance(agent->destination(), transform->position());
        // Movement either way counts here, unlike in WalkToInterior: the distance is a straight
        // line, which may grow while the path leads around something.
        const bool progressed = std::abs(d - lastDistance) > sameDistanceEpsilon;
        if (!progressed) LogSameDistance();
        lastDistance = d;
        if (!CountProgress(progressed)) break;
        SetWalkAnimation();
    }
    StopAgent();
}

engine::Routine HunterInputAI::AwaitCooldown() {
    while (Target() && Target()->IsDelaying()) co_await engine::nextFrame;
}

engine::Routine HunterInputAI::AwaitSwing() {
    while (Target() && Target()->IsPunching()) co_await engine::nextFrame;
}

glm::vec3 HunterInputAI::SearchCentre() {
    // The player's prop is the centre even when ignorePlayer keeps it out of the candidates.
    if (const Prop* player = Prop::PlayerProp()) return player->transform().position();
    if (!warnedAboutSearchCentre) {
        engine::Debug::warning(
            "The bot hunter has no player's prop to search around; it searches around itself");
        warnedAboutSearchCentre = true;
    }
    return transform ? transform->position() : glm::vec3(0.0f);
}

bool HunterInputAI::PickInterior() {
    interior.reset();
    const int count = engine::Physics::overlapSphere(SearchCentre(), searchSphereRadius, overlaps,
                                                     engine::LayerMask::fromLayer(engine::Layers::Interior));
    if (count == 0) return false;
    const int index = engine::Random::range(0, count);
    interior = &overlaps[static_cast<size_t>(index)]->gameObject();
    return true;
}

void HunterInputAI::CollectProps() {
    props.clear();
    totalSum = 0.0f;
    engine::Physics::overlapSphere(SearchCentre(), searchSphereRadius, overlaps,
                                   engine::LayerMask::fromLayer(engine::Layers::Prop));
    for (const engine::Collider* volume : overlaps) {
        // Colliders whose object has no Prop are passed over and add no weight.
        if (Prop* candidate = volume->gameObject().getComponent<Prop>()) {
            props.emplace_back(candidate);
            totalSum += candidate->GetMyWeight();
        }
    }
    if (ignorePlayer) {
        // Only the player's entry goes: its weight stays in the total and so favours the default target.
        const auto player = std::find(props.begin(), props.end(), Prop::PlayerProp());
        if (player != props.end() && Prop::PlayerProp()) props.erase(player);
    }
}

Prop* HunterInputAI::DrawTarget() {
    Prop* player = Prop::PlayerProp();
    // The list must not be empty here, which ChooseTarget's loop ensures. This default stands when
    // the draw passes all weights: with the player ignored, props of 2 and 3 and a total of 10, a
    // draw of 7 leaves 2, so the first prop is taken.
    Prop* target = (!ignorePlayer && player) ? player : props.front().get();
    weights.clear();
    // One weight for each entry, so that the picked index fits both lists; a prop that is gone
    // weighs 0.
    for (const engine::Ref<Prop>& candidate : props)
        weights.push_back(candidate ? candidate->GetMyWeight() : 0.0f);
    const int picked = PickByWeight(weights, engine::Random::range(0.0f, totalSum));
    if (picked >= 0) {
        // Read before the erase, which shifts the later entries. The weight leaves the total along
        // with the prop, so the next draw spans what remains.
        target = props[static_cast<size_t>(picked)].get();
        totalSum -= weights[static_cast<size_t>(picked)];
        props.erase(props.begin() + picked);
    }
    return target;
}

void HunterInputAI::PunchFacing(engine::GameObject* victim) {
    Hunter* hunter = Target();
    if (!hunter) return;
    const std::vector<engine::Collider*>& inReach = hunter->GetCollidersInHitZone();
    // A victim already in the hit zone needs no turn. Otherwise the hunter faces it but keeps the
    // yaw alone, so a high or low victim does not tilt it. The punch follows in either case.
    if (victim && !HasVolumeOn(inReach, victim)) {
        engine::Transform& self = hunter->transform();
        self.lookAt(victim->transform().position());
        self.setEulerAngles({0.0f, self.eulerAngles().y, 0.0f});
    }
    hunter->Punch();
}

void HunterInputAI::LogSameDistance() const {
    // Every stalled frame says so; formatted on the stack, as this runs per frame.
    char line[48];
    std::snprintf(line, sizeof line, "Same distance %d", sameDistanceFrames);
    engine::Debug::debug(line);
}

void HunterInputAI::ResetProgress(float startDistance) {
    sameDistanceFrames = 0;
    lastDistance = startDistance;
}

// Counts stalled frames in a row and returns false when the walk should end. With a threshold of
// 3, the third such frame ends it, while one frame of progress puts the count back to 0.
bool HunterInputAI::CountProgress(bool progressed) {
    if (progressed) {
        sameDistanceFrames = 0;
        return true;
    }
    if (++sameDistanceFrames < sameDistanceTreshold) return true;
    // Our agent keeps its finished path, so ending the walk here rather than waiting for the path to go.
    if (agent && transform) agent->setDestination(transform->position());
    return false;
}

void HunterInputAI::SetWalkAnimation() {
    if (!agent) return;
    const glm::vec3 velocity = agent->velocity();
    // At speed 4, moving at 4 gives 1 and moving at 2 gives 16 / 4 = 4, so the value rises as the
    // agent slows.
    const float squaredVelocity = glm::dot(velocity, velocity);
    // The ratio has no value while the agent stands; the animator gets the standing value instead.
    SetVelocityY(squaredVelocity > 1e-6f ? agent->speed() * agent->speed() / squaredVelocity : 0.0f);
}

void HunterInputAI::SetVelocityY(float value) {
    if (const Hunter* hunter = Target()) {
        if (engine::Animator* animator = hunter->Animator())
            animator->setFloat(AnimatorParameters::VelocityY, value);
    }
}

void HunterInputAI::StopAgent() {
    // The animator is set to standing even when the agent is gone, since a walk broken off for
    // that reason also ends here.
    SetVelocityY(0.0f);
    if (agent) agent->setIsStopped(true);
}

}  // namespace hideaway
