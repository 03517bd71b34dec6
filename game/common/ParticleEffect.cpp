#include "game/common/ParticleEffect.h"

#include "engine/core/GameObject.h"

namespace hideaway {

void ParticleEffect::Play(bool withChildren) {
    playing = true;
    ++playCount;
    if (!withChildren) return;
    for (engine::Transform* child : transform().children()) {
        if (ParticleEffect* effect = child->gameObject().getComponent<ParticleEffect>()) effect->Play(true);
    }
}

void ParticleEffect::Stop() {
    playing = false;
}

}  // namespace hideaway
