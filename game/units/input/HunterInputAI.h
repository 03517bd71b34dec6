#pragma once

#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/units/Hunter.h"
#include "game/units/InputMethod.h"
#include "game/units/Prop.h"

namespace hideaway {

// The bot hunter. Idle through the hide stage; from the start of the bot's seek stage it keeps choosing a
// piece of furniture or a prop near the player's prop, walks there and punches. Every prop it picks other
// than the player's shrinks its search sphere, so the search closes in on the player.
class HunterInputAI final : public InputMethod<Hunter> {
public:
    static constexpr int sameDistanceTreshold = 30;  // frames without progress before a walk is given up
    static constexpr float sameDistanceEpsilon = 0.04f;
    static constexpr float InteriorStoppingDistance = 1.5f;
    static constexpr float PropStoppingDistance = 0.2f;

    explicit HunterInputAI(Hunter* target);
    ~HunterInputAI() override;
    void Cleanup() override;

    // Flips with every bot hunter made, so every other round with a bot hunter leaves the player's prop out
    // of its direct choices.
    static bool IgnorePlayer() { return ignorePlayer; }

    // One weighted draw: x walks the weights in order and the first one at which it drops below zero wins.
    // -1 when it never does (x at the very top of the total, or weights that no longer add up to it).
    static int PickByWeight(std::span<const float> weights, float x);

    bool IsRunning() const;
    float SearchSphereRadius() const { return searchSphereRadius; }
    float PlayerWeightModifier() const { return playerWeightModifier; }
    Prop* CurrentTargetProp() const { return prop.get(); }
    engine::GameObject* CurrentInterior() const { return interior.get(); }
    // Prop targets chosen since the seek stage started, random walks not counted.
    int PropsChosen() const { return propsChosen; }

private:
    void SeekStateEventStageStart();
    void TimeManagerEventHunterTimeChange(float timeScale);

    engine::Routine DecisionLoop();
    // The search of one seek stage starts from the level's radius, shrinking by the player's factor.
    void StartSearch();
    bool CanSeek() const;
    // True for a piece of furniture this time, false for a prop.
    bool DrawsInterior() const;

    engine::Routine AttackInterior();
    // After many draws in a row that found no furniture, the next draw waits for the next frame.
    bool TooManyEmptyInteriorDraws();
    engine::Routine WalkToInterior();

    engine::Routine AttackProp();
    // A prop by weight that can be walked to, or a random point of the level when none is left.
    engine::Routine ChooseTarget();
    bool PlanPathTo(const Prop& target);
    void TakeTarget(Prop& target);
    void PlanRandomWalk();
    engine::Routine WalkToProp(PropInRangeTester* tester);

    engine::Routine AwaitCooldown();
    engine::Routine AwaitSwing();

    glm::vec3 SearchCentre();
    bool PickInterior();
    void CollectProps();
    Prop* DrawTarget();
    // Turns to the victim unless it is already in reach, then punches.
    void PunchFacing(engine::GameObject* victim);
    void LogSameDistance() const;
    void ResetProgress(float startDistance);
    // False once the walk has made no progress for too long; it is then ended where the hunter stands.
    bool CountProgress(bool progressed);
    void SetWalkAnimation();
    void SetVelocityY(float value);
    void StopAgent();

    engine::Ref<engine::NavMeshAgent> agent;
    engine::RoutineHandle routine;
    engine::Ref<engine::Transform> transform;
    static inline bool ignorePlayer = false;
    static inline engine::StaticReset resetIgnorePlayer{[] { ignorePlayer = false; }};

    float playerWeightModifier = 1.0f;
    float searchSphereRadius = 0.0f;
    int sameDistanceFrames = 0;
    float lastDistance = 0.0f;
    engine::Ref<engine::GameObject> interior;
    std::vector<engine::Ref<Prop>> props;
    engine::Ref<Prop> prop;
    float totalSum = 0.0f;
    engine::NavMeshPath pathToDestination;
    int propsChosen = 0;

    // Kept between decisions so that a search allocates nothing once warm.
    std::vector<engine::Collider*> overlaps;
    std::vector<float> weights;
    bool warnedAboutSearchCentre = false;
    int emptyInteriorDraws = 0;
    bool warnedAboutInteriors = false;

    engine::Subscription hunterTimeChange;
    engine::Subscription seekStageStart;
};

}  // namespace hideaway
