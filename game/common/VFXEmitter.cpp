/*
 * Listens for broadcast effect names while enabled and plays its own effect on a match. The effect
 * is looked up on the first match, not on enabling, and the reference is kept for later ones.
 */
#include "game/common/VFXEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/common/ParticleEffect.h"

namespace hideaway {

void VFXEmitter::onEnable() {
    notified =
        VFXTransmitter::EventNotifyEmitters.subscribe([this](const std::string& name) { OnNotify(name); });
}

void VFXEmitter::OnNotify(std::string_view name) {
    if (name != effectName) return;
    // Runs again if the kept effect has since been destroyed.
    if (!particlesGO) {
        if (ParticleEffect* child = getComponentInChildren<ParticleEffect>()) {
            particlesGO = engine::Ref<ParticleEffect>(*child);
        } else if (particleSystemTemplate.valid()) {
            engine::GameObject& made =
                engine::Engine::get().instantiate(particleSystemTemplate, &transform());
            if (ParticleEffect* effect = made.getComponentInChildren<ParticleEffect>())
                particlesGO = engine::Ref<ParticleEffect>(*effect);
        }
    }
    if (ParticleEffect* effect = particlesGO.get()) effect->Play(true);
}

}  // namespace hideaway
