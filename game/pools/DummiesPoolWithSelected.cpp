#include "game/pools/DummiesPoolWithSelected.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hideaway {

namespace {

void Park(engine::Transform& t, engine::Transform& pool) {
    t.setParent(&pool);
    t.setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.gameObject().setActive(false);
}

}  // namespace

void DummiesPoolWithSelected::awake() {
    SingletonMonobehaviour<DummiesPoolWithSelected>::awake();
    if (!IsInstanceOfSingleton()) return;
    for (size_t i = 0; i < dummies.size(); ++i) {
        queuesDictionary[dummies[i].name()];
        AddDummy(i);
    }
}

void DummiesPoolWithSelected::start() {
    if (IsInstanceOfSingleton()) startRoutine(ApplySelectedSkinAfterAFrame());
}

engine::Routine DummiesPoolWithSelected::ApplySelectedSkinAfterAFrame() {
    co_await engine::nextFrame;
    ChangeSelectedDummy(selectedDummyTemplate);
}

void DummiesPoolWithSelected::ChangeSelectedDummy(const engine::Prefab& dummyTemplate) {
    if (!dummyTemplate.valid()) {
        engine::Debug::error("No dummy template for the player's skin; the player's dummy is unchanged");
        return;
    }
    if (selectedDummy) engine::Engine::get().destroy(selectedDummy->gameObject());
    selectedDummyTemplate = dummyTemplate;
    engine::GameObject& object = engine::Engine::get().instantiate(dummyTemplate, &transform());
    object.setName("Selected dummy");
    Park(object.transform(), transform());
    selectedDummy = engine::Ref<Dummy>(object.getComponent<Dummy>());
    if (!selectedDummy) engine::Debug::error("The player's dummy template has no Dummy");
}

Dummy* DummiesPoolWithSelected::GetSelectedDummy() {
    if (!selectedDummy) ChangeSelectedDummy(selectedDummyTemplate);
    Dummy* dummy = selectedDummy.get();
    if (dummy) dummy->gameObject().setActive(true);
    return dummy;
}

Dummy* DummiesPoolWithSelected::GetDummyDict() {
    if (dummies.empty()) {
        engine::Debug::error("DummiesPoolWithSelected has no bot skins");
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

void DummiesPoolWithSelected::ReturnDummy(Dummy* dummy) {
    if (!dummy) return;
    Park(dummy->transform(), transform());
    if (dummy == selectedDummy.get()) return;
    std::deque<engine::Ref<Dummy>>& queue = queuesDictionary[dummy->gameObject().name()];
    for (const engine::Ref<Dummy>& queued : queue) {
        if (queued.get() == dummy) return;
    }
    queue.emplace_back(dummy);
}

int DummiesPoolWithSelected::QueuedCount(const std::string& skinName) const {
    const auto it = queuesDictionary.find(skinName);
    if (it == queuesDictionary.end()) return 0;
    int count = 0;
    for (const engine::Ref<Dummy>& dummy : it->second) count += dummy ? 1 : 0;
    return count;
}

void DummiesPoolWithSelected::AddDummy(size_t templateIndex) {
    const engine::Prefab& prefab = dummies[templateIndex];
    engine::GameObject& object = engine::Engine::get().instantiate(prefab, &transform());
    object.setName(prefab.name());
    Park(object.transform(), transform());
    if (Dummy* dummy = object.getComponent<Dummy>()) {
        queuesDictionary[prefab.name()].emplace_back(dummy);
    } else {
        engine::Debug::error(engine::str("Bot skin \"", prefab.name(), "\" has no Dummy; left out"));
    }
}

}  // namespace hideaway
