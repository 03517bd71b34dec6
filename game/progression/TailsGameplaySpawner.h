#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/tools/Singletons.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

// Puts the two teams of a tails round on the arena's spawn points as the level is created, names them, and
// hands them their controls when the countdown ends.
class TailsGameplaySpawner : public CurrentComponent<TailsGameplaySpawner> {
public:
    // Level data.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int playerCountPerTeam = 3;
    bool playerAlwaysWithoutTail = false;
    float characterSize = 0.6f;

    TailsPlayer* Player() const { return player.get(); }
    // The bots in the order they were made, then the player.
    std::vector<TailsPlayer*> AllPlayers() const;
    // The units, in list order, whose tail state is withTail (and that are active, when asked).
    std::vector<TailsPlayer*> SelectPlayers(bool withTail, bool onlyActive) const;
    // The same into a list kept by the caller, so that a per-frame caller allocates nothing.
    void SelectPlayers(bool withTail, bool onlyActive, std::vector<TailsPlayer*>& into) const;
    // Every unit stood up, idle and back in its pool; the list is empty afterwards.
    void ClearEverything();

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void SpawnTeams();
    TailsPlayer* SpawnOne(bool isPlayer);
    void SetTeams();
    void OnCounterEndedEvent();

    engine::Ref<TailsPlayer> player;
    std::vector<engine::Ref<TailsPlayer>> bots;
    std::vector<engine::Ref<TailsPlayer>> allPlayers;
    std::vector<engine::Ref<engine::Transform>> availablePoints;
    engine::Subscription counterEnded;
};

}  // namespace hideaway
