/*
 * Keeps the playing effects in one shared list of raw pointers and takes their progress from the
 * game clock; disabling or destroying an effect stops it, which removes its pointer before it can
 * dangle.
 */
#include "game/common/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hideaway {

std::vector<const ParticleEffect*>& ParticleEffect::playingEffects() {
    static std::vector<const ParticleEffect*> effects;
    return effects;
}

void ParticleEffect::Play(bool withChildren) {
    // A replay restarts the clock without a second entry. An effect stays listed past its
    // duration, until Stop.
    if (!playing) playingEffects().push_back(this);
    playing = true;
    ++playCount;
    startTime = engine::Time::time();
    if (!withChildren) return;
    for (engine::Transform* child : transform().children()) {
        // Grandchildren are reached only through children that carry an effect.
        if (ParticleEffect* effect = child->gameObject().getComponent<ParticleEffect>()) effect->Play(true);
    }
}

float ParticleEffect::Progress() const {
    if (!playing) return 1.0f;
    if (!(duration > 0.0f) || !std::isfinite(duration)) return 1.0f;
    return std::clamp(static_cast<float>(engine::Time::time() - startTime) / duration, 0.0f, 1.0f);
}

void ParticleEffect::Stop() {
    if (playing) std::erase(playingEffects(), this);
    playing = false;
}

}  // namespace hideaway
