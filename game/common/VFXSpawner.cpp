/*
 * Covers a character's disappearance or appearance with a puff of particles. Both routines place
 * and play the effect, wait hideDelay, switch the character and then wait out the rest of the
 * effect. The hunter's puff is a single kept object that is reused, while each dummy gets its own,
 * destroyed at the end. Without a template the characters still change, just with no puff.
 */
#include "game/common/VFXSpawner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/tools/Waiters.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"

namespace hideaway {

namespace {

// Lifts the puff one unit above the character's origin.
const glm::vec3 AboveCharacter{0.0f, 1.0f, 0.0f};

}  // namespace

engine::GameObject* VFXSpawner::MakeEffect() {
    if (!particlesTemplate.valid()) {
        engine::Debug::warning("VFXSpawner has no particle template; characters change without a puff");
        return nullptr;
    }
    return &engine::Engine::get().instantiate(particlesTemplate, &transform());
}

float VFXSpawner::DurationOf(engine::GameObject& effect) {
    const ParticleEffect* particles = effect.getComponent<ParticleEffect>();
    return particles ? particles->duration : 0.0f;
}

engine::Routine VFXSpawner::StartVFX(Hunter* hunter) {
    // The caller hosts this routine, so nothing of the spawner is read after a wait.
    const engine::Ref<Hunter> target(hunter);
    // Copied before the first wait, as the spawner may be gone when the routine resumes.
    const float delay = hideDelay;
    // Made on first use, and again if the kept one was destroyed.
    if (!particlesGO) particlesGO = engine::Ref<engine::GameObject>(MakeEffect());
    engine::Ref<engine::GameObject> effect = particlesGO;
    if (effect) {
        effect->setActive(true);
        if (target) effect->transform().setPosition(target->transform().position() + AboveCharacter);
        if (ParticleEffect* particles = effect->getComponent<ParticleEffect>()) particles->Play(true);
    }
    co_await CashedWait::ForSeconds(delay);
    if (target) target->gameObject().setActive(false);
    if (!effect) co_return;
    // Only the remainder is waited: a 1.5 s effect with a 0.2 s delay leaves 1.3 s. An effect
    // shorter than the delay gives 0 instead of a negative wait.
    co_await CashedWait::ForSeconds(std::max(0.0f, DurationOf(*effect) - delay));
    if (effect) effect->setActive(false);
}

void VFXSpawner::StartDummyVFX(Dummy* dummy) {
    if (!dummy) return;
    // Returning here leaves the dummy's active state untouched, because only the routine hides it.
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::warning("VFXSpawner is inactive; the dummy is shown without a puff");
        return;
    }
    startRoutine(DummyVFX(engine::Ref<Dummy>(dummy)));
}

engine::Routine VFXSpawner::DummyVFX(engine::Ref<Dummy> dummy) {
    // A separate object per dummy lets several puffs play at once.
    engine::Ref<engine::GameObject> effect(MakeEffect());
    if (dummy) dummy->gameObject().setActive(false);
    if (effect) {
        effect->setActive(true);
        if (dummy) effect->transform().setPosition(dummy->transform().position() + AboveCharacter);
        if (ParticleEffect* particles = effect->getComponent<ParticleEffect>()) particles->Play(true);
    }
    co_await CashedWait::ForSeconds(hideDelay);
    // Comes before the effect check, so the dummy is shown even when there is no puff.
    if (dummy) dummy->gameObject().setActive(true);
    if (!effect) co_return;
    co_await CashedWait::ForSeconds(std::max(0.0f, DurationOf(*effect) - hideDelay));
    if (effect) engine::Engine::get().destroy(*effect);
}

}  // namespace hideaway
