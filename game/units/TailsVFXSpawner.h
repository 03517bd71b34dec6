#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/ParticleEffect.h"

namespace hideaway {

// A tails player's effects: the clash of a theft, the bump into an obstacle, the smoke of getting up and the
// sparkle of a gained tail. An effect that is still playing is left to finish.
class TailsVFXSpawner : public engine::Component {
public:
    // Set up by the template.
    engine::Ref<ParticleEffect> clash;
    engine::Ref<ParticleEffect> clash2;
    engine::Ref<ParticleEffect> smoke;
    engine::Ref<ParticleEffect> tail;

    void PlayClashVFX() { PlayUnlessPlaying(clash.get()); }
    void PlayClash2VFX() { PlayUnlessPlaying(clash2.get()); }
    void PlaySmokeVFX() { PlayUnlessPlaying(smoke.get()); }
    void PlayTailVFX() { PlayUnlessPlaying(tail.get()); }

    static bool IsPlaying(const ParticleEffect* effect) {
        return effect && effect->IsPlaying() && effect->Progress() < 1.0f;
    }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static void PlayUnlessPlaying(ParticleEffect* effect) {
        if (effect && !IsPlaying(effect)) effect->Play(true);
    }
};

}  // namespace hideaway
