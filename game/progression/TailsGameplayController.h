#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/tools/Singletons.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

class TailsGameplaySpawner;

// The rule of the chase: every unit without a tail is given a carrier of its own to chase, every carrier its
// nearest enemy, and a unit that comes close enough to its carrier takes the tail and stuns it.
class TailsGameplayController : public CurrentComponent<TailsGameplayController> {
public:
    static constexpr float minimalInteractingDistanceSqr = 0.3f;
    // Targets are worked out again this often, and after every theft.
    static constexpr int RefreshFrames = 20;

    // Level data.
    float stunDuration = 2.0f;

    void RefreshTargets();
    void RefreshEnemies();
    // The passing rule, once over the units that are active and without a tail at the start of the pass.
    void RefreshTails();
    int Thefts() const { return thefts; }

    void start() override;
    void update() override;

private:
    TailsGameplaySpawner* Spawner() const;
    void OnTailPickedEvent();

    std::vector<engine::Subscription> tailPicked;
    std::vector<TailsPlayer*> hunters;
    std::vector<TailsPlayer*> carriers;
    std::vector<TailsPlayer*> enemies;
    std::vector<TailsPlayer*> passing;
    int thefts = 0;
};

}  // namespace hideaway
