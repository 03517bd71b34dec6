#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/common/ParticleEffect.h"
#include "game/tools/Singletons.h"

namespace hideaway {

class Dummy;
class Hunter;

// Puffs of smoke: the hunter vanishes in one after the roll, bot dummies pop up in the circle in others.
class VFXSpawner : public SceneSingleton<VFXSpawner> {
public:
    engine::Prefab particlesTemplate;  // needs a ParticleEffect on its root
    float hideDelay = 0.2f;            // from the puff's start to the moment the character vanishes or shows

    // The caller runs and waits for it; the hunter's object is deactivated after hideDelay.
    engine::Routine StartVFX(Hunter* hunter);
    // Runs on the spawner and returns at once; the dummy is hidden until hideDelay has passed.
    void StartDummyVFX(Dummy* dummy);

    engine::GameObject* HunterEffect() const { return particlesGO.get(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine DummyVFX(engine::Ref<Dummy> dummy);
    engine::GameObject* MakeEffect();
    static float DurationOf(engine::GameObject& effect);

    engine::Ref<engine::GameObject> particlesGO;
};

}  // namespace hideaway
