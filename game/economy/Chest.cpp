/*
 * Shows a chest in some rounds and plays its pick-up. At each roll stage start the placer hides
 * its chest, draws whether to show it and moves it to a random place, while the chest re-arms its
 * once-per-round flag. A trigger contact then leads through PickUp, which raises the event, to the
 * Squeeze routine, which animates the chest and hides it again. Both components subscribe in awake
 * and let go in onDestroy.
 */
#include "game/economy/Chest.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/common/CharactersSpawner.h"
#include "game/events/RoundEvents.h"
#include "game/levels/Level.h"
#include "game/tools/Waiters.h"
#include "game/units/Hunter.h"
#include "game/units/ModelPart.h"
#include "game/units/Prop.h"

namespace hideaway {

void Chest::awake() {
    rollStart = RoundEvents::RollStageStart.subscribe([this] { eventFiredOnce = false; });
    // The squeeze's waits are made now rather than in the frame of a pick-up.
    CashedWait::ForSeconds(delayBeforeMoveUp);
    // This must stay the same expression as the second wait in Squeeze, or a different duration is
    // prepared. The defaults give max(0.5, 1.0 - 0.25) + 0.2 = 0.95 seconds.
    CashedWait::ForSeconds(std::max(moveUpTime, squeezeTime - delayBeforeMoveUp) + ADDITIONAL_TIME);
}

void Chest::onDestroy() {
    rollStart.reset();
}

void Chest::onTriggerEnter(engine::Collider& other) {
    if (eventFiredOnce) return;
    const engine::GameObject& object = other.gameObject();
    const Prop* prop = object.getComponentInParent<Prop>();
    const bool playerProp = prop && prop->IsPlayer();
    const CharactersSpawner* spawner = CharactersSpawner::Current();
    // A hunter's touch counts only while a spawner exists and says the player is not a prop;
    // without a spawner only the player's prop can pick up.
    const bool playerHunter = object.getComponentInParent<Hunter>() && spawner && !spawner->PlayerIsProp();
    if (playerProp || playerHunter) PickUp();
}

void Chest::PickUp() {
    if (eventFiredOnce) return;
    // Subscribers run before the flag is set and before the animation starts, so they still see
    // EventFiredOnce as false.
    EventChestPickedUp.raise(this);
    eventFiredOnce = true;
    StartAnimation();
}

void Chest::StartAnimation() {
    // A valid handle means Squeeze is still running; a second start would take the half-squeezed
    // scale as its base.
    if (animationRoutine.valid()) return;
    gameObject().setActive(true);
    animationRoutine = startRoutine(Squeeze());
}

// With the defaults the squeeze runs from 0 to 1.0 s, the rise from 0.25 to 0.75 s, and the chest
// is hidden at 0.25 + 0.95 = 1.2 s.
engine::Routine Chest::Squeeze() {
    engine::Transform& own = transform();
    const glm::vec3 scale = own.localScale();
    const float m = squeezeMultiplier;
    // The multiplier 0.2 narrows x and z to a fifth and stretches y fivefold; the lower bound of
    // 0.001 keeps a zero multiplier from dividing by zero.
    engine::tweenLocalScale(own, {scale.x * m, scale.y / std::max(m, 1e-3f), scale.z * m}, squeezeTime)
        .setEase(engine::Ease::OutQuint)
        .setLink(*this);
    co_await CashedWait::ForSeconds(delayBeforeMoveUp);
    engine::tweenLocalPosition(own, own.localPosition() + glm::vec3(0.0f, moveUpOffset, 0.0f), moveUpTime)
        .setEase(engine::Ease::InQuad)
        .setLink(*this);
    // Waits for whichever tween ends later, plus a margin, so the chest is not hidden in
    // mid-motion.
    co_await CashedWait::ForSeconds(std::max(moveUpTime, squeezeTime - delayBeforeMoveUp) + ADDITIONAL_TIME);
    animationRoutine = {};
    gameObject().setActive(false);
}

engine::Prefab Chest::DefaultTemplate() {
    return engine::Prefab("Chest", [](engine::GameObject& root) {
        const glm::vec3 wood{0.55f, 0.33f, 0.16f};
        const glm::vec3 gold{0.98f, 0.78f, 0.2f};
        root.addComponent<ModelPart>(GeometryShape::Box, glm::vec3(0.9f, 0.5f, 0.6f),
                                     glm::vec3(0.0f, 0.25f, 0.0f), wood);
        engine::GameObject& lid = engine::Engine::get().createObject("Lid", &root.transform());
        lid.addComponent<ModelPart>(GeometryShape::Box, glm::vec3(0.94f, 0.22f, 0.64f),
                                    glm::vec3(0.0f, 0.6f, 0.0f), gold);
        engine::GameObject& lock = engine::Engine::get().createObject("Lock", &root.transform());
        lock.addComponent<ModelPart>(GeometryShape::Box, glm::vec3(0.16f, 0.2f, 0.06f),
                                     glm::vec3(0.0f, 0.45f, 0.32f), gold);
        auto& trigger = root.addComponent<engine::BoxCollider>(glm::vec3(1.2f, 1.4f, 1.0f));
        trigger.setCenter({0.0f, 0.7f, 0.0f});
        trigger.setIsTrigger(true);
        root.addComponent<Chest>();
    });
}

void ChestPlacer::awake() {
    engine::GameObject& own = gameObject();
    chest = engine::Ref<Chest>(own.getComponentInChildren<Chest>(true));
    if (!chest) {
        // The conditional yields a temporary prefab, which the const reference keeps alive through
        // the instantiate call.
        const engine::Prefab& made = chestTemplate.valid() ? chestTemplate : Chest::DefaultTemplate();
        engine::GameObject& object = engine::Engine::get().instantiate(made, &transform());
        chest = engine::Ref<Chest>(object.getComponent<Chest>());
        if (!chest)
            engine::Debug::error(engine::str("The chest template of \"", own.name(), "\" has no Chest"));
    }
    if (Chest* c = chest.get()) c->gameObject().setActive(false);
    rollStart = RoundEvents::RollStageStart.subscribe([this] { RollStageStart(); });
}

void ChestPlacer::onDestroy() {
    rollStart.reset();
}

// A negative chance means unset and falls back to the level's balance, or to 0 without a level.
// The old chest is hidden before the draw, so a failed draw leaves none standing.
void ChestPlacer::RollStageStart() {
    float chance = chestSpawnChance;
    if (chance < 0.0f) {
        const Level* level = Level::Current();
        chance = level ? level->LevelBalance().ChestSpawnChance() : 0.0f;
    }
    if (Chest* c = chest.get()) c->gameObject().setActive(false);
    if (engine::Random::value() < chance) PlaceChest();
}

void ChestPlacer::PlaceChest() {
    Chest* c = chest.get();
    if (!c) return;
    if (chestPlaces.empty()) {
        engine::Debug::warning(engine::str("\"", gameObject().name(), "\" has no chest places; no chest"));
        return;
    }
    const int index = engine::Random::range(0, static_cast<int>(chestPlaces.size()));
    // The chest is moved while still hidden, so it never shows or triggers at its previous place.
    chestPlaces[static_cast<size_t>(index)].ApplyTo(c->transform());
    c->gameObject().setActive(true);
}

}  // namespace hideaway
