/*
 * Declares the component that stages a round's cast from a Setup. SpawnPropsAndHunter comes after
 * SpawnDummies and RollHunterSlot have finished, because it reads the dummies and the slot they
 * leave in the members; ClearEverything closes the round. The accessors read the same members, so
 * what they return depends on the stage reached.
 */
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticState.h"
#include "game/tools/Singletons.h"

namespace engine {
class Transform;
}

namespace hideaway {

class Dummy;
class Hunter;
class Prop;
class Roulette;

// Builds the cast of a round in the circle and tears it down afterwards. Slot 0 is always the player.
class CharactersSpawner : public CurrentComponent<CharactersSpawner> {
public:
    // Raised once the pause after the last bot is over.
    static inline engine::StaticEvent<> EventAllDummiesSpawned;
    // Raised before the roulette starts, so a listener knows the outcome ahead of it.
    static inline engine::StaticEvent<> EventPlayerChoosenAsHunter;

    struct Setup {
        int amountOfCharacters = 6;
        // One per slot, in slot order; awake lowers amountOfCharacters when there are fewer.
        std::vector<engine::Ref<engine::Transform>> spawnPoints;
        float circleRadius = 2.0f;
        // In seconds; the pause after each bot is drawn between this and maxSpawnDelay.
        float minSpawnDelay = 0.1f;
        float maxSpawnDelay = 0.5f;
        float propSpawnDelay = 0.1f;
        engine::Ref<Roulette> roulette;
    };

    CharactersSpawner() = default;
    explicit CharactersSpawner(Setup setup);

    void awake() override;

    engine::Routine SpawnDummies();
    engine::Routine RollHunterSlot();
    engine::Routine SpawnPropsAndHunter();
    static void ForcePlayerToBeHunter() { forcePlayerAsHunter = true; }
    static bool PlayerForcedAsHunter() { return forcePlayerAsHunter; }
    void ClearEverything();

    Hunter* GetHunter() const;
    bool PlayerIsProp() const { return playerIsProp; }
    int HunterSlot() const { return hunterSlot; }
    int AmountOfCharacters() const { return setup.amountOfCharacters; }
    Dummy* DummyAt(int slot) const;
    Prop* PropAt(int slot) const;
    const std::vector<engine::Ref<engine::Transform>>& SpawnPoints() const { return setup.spawnPoints; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void PlaceDummy(Dummy& dummy, int slot);
    float CharacterSize() const;

    // Static, so it can be set with no spawner at hand and waits for the next roll.
    static inline bool forcePlayerAsHunter = false;
    static inline engine::StaticReset resetForcePlayerAsHunter{[] { forcePlayerAsHunter = false; }};

    Setup setup;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Indexed by slot; an entry is empty until its slot is filled.
    std::vector<engine::Ref<Dummy>> dummies;
    std::vector<engine::Ref<Prop>> props;
    int hunterSlot = 0;
    engine::Ref<Hunter> hunter;
    bool playerIsProp = true;
};

}  // namespace hideaway
