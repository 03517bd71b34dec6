#include "game/pools/DummyHunterPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hideaway {

void DummyHunterPool::awake() {
    SingletonMonobehaviour<DummyHunterPool>::awake();
    if (!IsInstanceOfSingleton()) return;
    for (size_t i = 0; i < dummies.size(); ++i) {
        queuesDictionary[dummies[i].name()];
        AddDummy(i);
    }
    if (defaultHunterTemplate.valid()) {
        engine::GameObject& object = MakeParked(defaultHunterTemplate, defaultHunterTemplate.name());
        defaultHunter = engine::Ref<Hunter>(object.getComponent<Hunter>());
        if (!defaultHunter) engine::Debug::error("The bot hunter's template has no Hunter");
    } else {
        engine::Debug::error("DummyHunterPool has no bot hunter template");
    }
}

void DummyHunterPool::start() {
    if (!IsInstanceOfSingleton()) return;
    startRoutine(ApplySelectedSkinAfterAFrame());
}

engine::Routine DummyHunterPool::ApplySelectedSkinAfterAFrame() {
    // The shop settles its selection during the first frame.
    co_await engine::nextFrame;
    SelectCharacter(selectedDummyTemplate, selectedHunterTemplate);
}

void DummyHunterPool::SelectCharacter(const engine::Prefab& dummyTemplate,
                                      const engine::Prefab& hunterTemplate) {
    ChangeSelectedDummy(dummyTemplate);
    ChangeSelectedHunter(hunterTemplate);
}

void DummyHunterPool::ChangeSelectedDummy(const engine::Prefab& dummyTemplate) {
    if (!dummyTemplate.valid()) {
        engine::Debug::error("No dummy template for the player's skin; the player's dummy is unchanged");
        return;
    }
    if (engine::GameObject* old = selectedDummy ? &selectedDummy->gameObject() : nullptr) {
        engine::Engine::get().destroy(*old);
    }
    selectedDummyTemplate = dummyTemplate;
    engine::GameObject& object = MakeParked(dummyTemplate, "Selected dummy");
    selectedDummy = engine::Ref<Dummy>(object.getComponent<Dummy>());
    if (!selectedDummy) engine::Debug::error("The player's dummy template has no Dummy");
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
    engine::GameObject& object = MakeParked(hunterTemplate, "Selected hunter");
    selectedHunter = engine::Ref<Hunter>(object.getComponent<Hunter>());
    if (!selectedHunter) engine::Debug::error("The player's hunter template has no Hunter");
}

Dummy* DummyHunterPool::GetSelectedDummy() {
    if (!selectedDummy) ChangeSelectedDummy(selectedDummyTemplate);
    Dummy* dummy = selectedDummy.get();
    if (dummy) dummy->gameObject().setActive(true);
    return dummy;
}

Dummy* DummyHunterPool::GetDummyDict() {
    if (dummies.empty()) {
        engine::Debug::error("DummyHunterPool has no bot skins; the player's skin stands in");
        return nullptr;
    }
    const size_t index = static_cast<size_t>(engine::Random::range(0, static_cast<int>(dummies.size())));
    std::deque<engine::Ref<Dummy>>& queue = queuesDictionary[dummies[index].name()];
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) AddDummy(index);
    if (queue.empty()) return nullptr;
    Dummy* dummy = queue.front().get();
    queue.pop_front();
    dummy->gameObject().setActive(true);
    return dummy;
}

Hunter* DummyHunterPool::GetSelectedHunter() {
    if (!selectedHunter) ChangeSelectedHunter(selectedHunterTemplate);
    Hunter* hunter = selectedHunter.get();
    if (hunter) hunter->gameObject().setActive(true);
    return hunter;
}

Hunter* DummyHunterPool::GetHunter() {
    Hunter* hunter = defaultHunter.get();
    if (hunter) hunter->gameObject().setActive(true);
    return hunter;
}

void DummyHunterPool::ReturnDummy(Dummy* dummy) {
    if (!dummy) return;
    Park(dummy->transform());
    if (dummy == selectedDummy.get()) return;
    std::deque<engine::Ref<Dummy>>& queue = queuesDictionary[dummy->gameObject().name()];
    for (const engine::Ref<Dummy>& queued : queue) {
        if (queued.get() == dummy) return;
    }
    queue.emplace_back(dummy);
}

void DummyHunterPool::ReturnHunter(Hunter* hunter) {
    if (hunter) Park(hunter->transform());
}

int DummyHunterPool::QueuedCount(const std::string& skinName) const {
    const auto it = queuesDictionary.find(skinName);
    if (it == queuesDictionary.end()) return 0;
    int count = 0;
    for (const engine::Ref<Dummy>& dummy : it->second) count += dummy ? 1 : 0;
    return count;
}

int DummyHunterPool::QueuedCount() const {
    int count = 0;
    for (const auto& [name, queue] : queuesDictionary) count += QueuedCount(name);
    return count;
}

void DummyHunterPool::AddDummy(size_t templateIndex) {
    const engine::Prefab& prefab = dummies[templateIndex];
    engine::GameObject& object = MakeParked(prefab, prefab.name());
    if (Dummy* dummy = object.getComponent<Dummy>()) {
        queuesDictionary[prefab.name()].emplace_back(dummy);
    } else {
        engine::Debug::error(engine::str("Bot skin \"", prefab.name(), "\" has no Dummy; left out"));
    }
}

engine::GameObject& DummyHunterPool::MakeParked(const engine::Prefab& prefab, const std::string& name) {
    engine::GameObject& object = engine::Engine::get().instantiate(prefab, &transform());
    object.setName(name);
    Park(object.transform());
    return object;
}

void DummyHunterPool::Park(engine::Transform& t) {
    t.setParent(&transform());
    t.setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.gameObject().setActive(false);
}

}  // namespace hideaway
