#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/tools/TransformParameters.h"

namespace hideaway {

// The chest a round may show: the player's own character touching it announces the pick-up once per round,
// and the chest squeezes, rises and disappears.
class Chest : public engine::Component {
public:
    static inline engine::StaticEvent<Chest*> EventChestPickedUp{engine::withNoOpSubscriber};
    static constexpr float ADDITIONAL_TIME = 0.2f;

    float squeezeTime = 1.0f;
    float delayBeforeMoveUp = 0.25f;
    float moveUpTime = 0.5f;
    float squeezeMultiplier = 0.2f;
    float moveUpOffset = 10.0f;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    void StartAnimation();
    // Announces the pick-up unless it was announced this round.
    void PickUp();
    bool EventFiredOnce() const { return eventFiredOnce; }
    bool Animating() const { return animationRoutine.valid(); }

    // A closed wooden chest with a gold band and a trigger volume around it.
    static engine::Prefab DefaultTemplate();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Squeeze();

    engine::RoutineHandle animationRoutine;
    bool eventFiredOnce = false;
    engine::Subscription rollStart;
};

// Decides at every roll stage start whether the level shows its chest, and where.
class ChestPlacer : public engine::Component {
public:
    engine::Prefab chestTemplate;
    std::vector<TransformParameters> chestPlaces;
    // The chance to show the chest; the current level's balance when unset.
    float chestSpawnChance = -1.0f;

    void awake() override;
    void onDestroy() override;

    void PlaceChest();
    void AddChestPlace(TransformParameters place) { chestPlaces.push_back(place); }
    Chest* ChestInstance() const { return chest.get(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void RollStageStart();

    engine::Ref<Chest> chest;
    engine::Subscription rollStart;
};

}  // namespace hideaway
