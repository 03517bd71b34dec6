/*
 * Hands out the characters of a round and takes them back parked and inactive, so that instances
 * are reused instead of being built anew. Dummy work goes through a DummyQueues member, while the
 * two hunters are held here directly, one instance each. Awake builds the bot stock and subscribes
 * to the shop; the player's own pair follows one frame after start, or earlier if a getter needs
 * it. Skin changes end in ChangeSelectedDummy and ChangeSelectedHunter, which replace the instance
 * and remember the template for later rebuilds.
 */
#include "game/pools/DummyHunterPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/events/ShopEvents.h"

namespace hideaway {

void DummyHunterPool::awake() {
    SceneSingleton<DummyHunterPool>::awake();
    // A duplicate pool builds nothing and does not subscribe, so one shop selection is not
    // answered twice.
    if (!IsInstanceOfSingleton()) return;
    queues.Fill(dummies, transform());
    if (defaultHunterTemplate.valid()) {
        engine::GameObject& object =
            DummyQueues::MakeParked(defaultHunterTemplate, defaultHunterTemplate.name(), transform());
        defaultHunter = engine::Ref<Hunter>(object.getComponent<Hunter>());
        if (!defaultHunter) engine::Debug::error("The bot hunter's template has no Hunter");
    } else {
        engine::Debug::error("DummyHunterPool has no bot hunter template");
    }
    characterSelected = ShopEvents::CharacterSelected.subscribe([this](int index) { SelectSkin(index); });
}

void DummyHunterPool::onDestroy() {
    // The handler holds a raw `this`, so it has to be detached before the pool goes away.
    characterSelected.reset();
}

void DummyHunterPool::SelectSkin(int skinIndex) {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(playerSkins.size())) {
        engine::Debug::warning(engine::str("DummyHunterPool: no skin ", skinIndex, " among ",
                                           playerSkins.size(), "; the player's look is unchanged"));
        return;
    }
    // The cast relies on the range check above: -1 would become a huge size_t.
    const CharacterParameters& skin = playerSkins[static_cast<size_t>(skinIndex)];
    SelectCharacter(skin.dummy, skin.hunter);
}

void DummyHunterPool::start() {
    if (!IsInstanceOfSingleton()) return;
    startRoutine(ApplySelectedSkinAfterAFrame());
}

engine::Routine DummyHunterPool::ApplySelectedSkinAfterAFrame() {
    // The shop settles its selection during the first frame.
    co_await engine::nextFrame;
    // Calling an unset std::function throws, so it is tested first. An index that SelectSkin
    // refuses builds nothing here; the getters then build from the scene's templates on demand.
    if (selectedSkinIndex && !playerSkins.empty()) {
        SelectSkin(selectedSkinIndex());
    } else {
        SelectCharacter(selectedDummyTemplate, selectedHunterTemplate);
    }
}

void DummyHunterPool::SelectCharacter(const engine::Prefab& dummyTemplate,
                                      const engine::Prefab& hunterTemplate) {
    ChangeSelectedDummy(dummyTemplate);
    ChangeSelectedHunter(hunterTemplate);
}

void DummyHunterPool::ChangeSelectedDummy(const engine::Prefab& dummyTemplate) {
    // Only a valid template is remembered, so a later rebuild still has the last good one. An
    // invalid one is passed on all the same, because the queues log the error.
    if (dummyTemplate.valid()) selectedDummyTemplate = dummyTemplate;
    queues.ChangeSelected(dummyTemplate, transform());
}

void DummyHunterPool::ChangeSelectedHunter(const engine::Prefab& hunterTemplate) {
    if (!hunterTemplate.valid()) {
        engine::Debug::error("No hunter template for the player's skin; the player's hunter is unchanged");
        return;
    }
    if (engine::GameObject* old = selectedHunter ? &selectedHunter->gameObject() : nullptr) {
        engine::Engine::get().destroy(*old);
    }
    selectedHunterTemplate = hunterTemplate;
    engine::GameObject& object = DummyQueues::MakeParked(hunterTemplate, "Selected hunter", transform());
    selectedHunter = engine::Ref<Hunter>(object.getComponent<Hunter>());
    if (!selectedHunter) engine::Debug::error("The player's hunter template has no Hunter");
}

Dummy* DummyHunterPool::GetSelectedDummy() {
    // Covers a call that comes before the first-frame routine. Any later skin change destroys this
    // instance, so callers should not keep the pointer across one.
    if (!queues.Selected()) ChangeSelectedDummy(selectedDummyTemplate);
    return queues.ShowSelected();
}

Dummy* DummyHunterPool::GetDummyDict() {
    return queues.Take(dummies, transform(), "DummyHunterPool");
}

Hunter* DummyHunterPool::GetSelectedHunter() {
    if (!selectedHunter) ChangeSelectedHunter(selectedHunterTemplate);
    Hunter* hunter = selectedHunter.get();
    if (hunter) hunter->gameObject().setActive(true);
    return hunter;
}

Hunter* DummyHunterPool::GetHunter() {
    // There is a single bot hunter: a second call before ReturnHunter yields the same object, and
    // a failed setup yields nullptr.
    Hunter* hunter = defaultHunter.get();
    if (hunter) hunter->gameObject().setActive(true);
    return hunter;
}

void DummyHunterPool::ReturnDummy(Dummy* dummy) {
    queues.Return(dummy, transform());
}

void DummyHunterPool::ReturnHunter(Hunter* hunter) {
    if (hunter) DummyQueues::Park(hunter->transform(), transform());
}

int DummyHunterPool::QueuedCount(const std::string& skinName) const {
    return queues.QueuedCount(skinName);
}

int DummyHunterPool::QueuedCount() const {
    return queues.QueuedCount();
}

}  // namespace hideaway
