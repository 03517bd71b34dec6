/*
 * Stores idle dummies in one queue per skin, keyed by the name of the game object, and keeps the
 * player's selected dummy apart from them. Fill makes the first instance of each skin, Take
 * removes one and activates it, and Return parks it and puts it back under its name. Queue entries
 * are references that can go empty when a dummy is destroyed elsewhere, so they are checked before
 * use.
 */
#include "game/pools/DummyQueues.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/units/Dummy.h"

namespace hideaway {

void DummyQueues::Park(engine::Transform& t, engine::Transform& pool) {
    t.setParent(&pool);
    // glm::quat takes w first, so this is the identity rotation.
    t.setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.gameObject().setActive(false);
}

engine::GameObject& DummyQueues::MakeParked(const engine::Prefab& prefab, const std::string& name,
                                            engine::Transform& pool) {
    engine::GameObject& object = engine::Engine::get().instantiate(prefab, &pool);
    // For bots this name is the key that Return reads, so renaming a dummy while it is out would
    // send it to another queue.
    object.setName(name);
    Park(object.transform(), pool);
    return object;
}

void DummyQueues::Fill(const std::vector<engine::Prefab>& skins, engine::Transform& pool) {
    for (const engine::Prefab& skin : skins) {
        queues[skin.name()];
        Add(skin, pool);
    }
}

void DummyQueues::Add(const engine::Prefab& skin, engine::Transform& pool) {
    engine::GameObject& object = MakeParked(skin, skin.name(), pool);
    if (Dummy* dummy = object.getComponent<Dummy>()) {
        queues[skin.name()].emplace_back(dummy);
    } else {
        engine::Debug::error(engine::str("Bot skin \"", skin.name(), "\" has no Dummy; left out"));
    }
}

Dummy* DummyQueues::Take(const std::vector<engine::Prefab>& skins, engine::Transform& pool,
                         const char* poolName) {
    if (skins.empty()) {
        engine::Debug::error(engine::str(poolName, " has no bot skins"));
        return nullptr;
    }
    // The upper bound has to be exclusive: with three skins the draw must be 0, 1 or 2.
    const size_t index = static_cast<size_t>(engine::Random::range(0, static_cast<int>(skins.size())));
    // The reference stays good while Add runs, since inserting into a std::map does not move its
    // elements.
    std::deque<engine::Ref<Dummy>>& queue = queues[skins[index].name()];
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) Add(skins[index], pool);
    // Still empty when the skin's prefab has no Dummy, so callers must be ready for nullptr.
    if (queue.empty()) return nullptr;
    Dummy* dummy = queue.front().get();
    queue.pop_front();
    dummy->gameObject().setActive(true);
    return dummy;
}

void DummyQueues::Return(Dummy* dummy, engine::Transform& pool) {
    if (!dummy) return;
    Park(dummy->transform(), pool);
    // The selected dummy is parked but not queued; otherwise Take could not be kept from giving
    // the player's own instance to a bot.
    if (dummy == selected.get()) return;
    std::deque<engine::Ref<Dummy>>& queue = queues[dummy->gameObject().name()];
    // A dummy returned twice must not be listed twice, or two later calls to Take would hand out
    // the same object.
    for (const engine::Ref<Dummy>& queued : queue) {
        if (queued.get() == dummy) return;
    }
    queue.emplace_back(dummy);
}

void DummyQueues::ChangeSelected(const engine::Prefab& dummyTemplate, engine::Transform& pool) {
    if (!dummyTemplate.valid()) {
        engine::Debug::error("No dummy template for the player's skin; the player's dummy is unchanged");
        return;
    }
    // Destroyed only after the template has passed the check, so a bad template does not cost the
    // player the current dummy.
    if (Dummy* old = selected.get()) engine::Engine::get().destroy(old->gameObject());
    engine::GameObject& object = MakeParked(dummyTemplate, "Selected dummy", pool);
    selected = engine::Ref<Dummy>(object.getComponent<Dummy>());
    if (!selected) engine::Debug::error("The player's dummy template has no Dummy");
}

Dummy* DummyQueues::ShowSelected() {
    Dummy* dummy = selected.get();
    if (dummy) dummy->gameObject().setActive(true);
    return dummy;
}

int DummyQueues::QueuedCount(const std::string& skinName) const {
    const auto it = queues.find(skinName);
    if (it == queues.end()) return 0;
    int count = 0;
    // Take drops empty references only from the front, so others may remain further back and are
    // not counted.
    for (const engine::Ref<Dummy>& dummy : it->second) count += dummy ? 1 : 0;
    return count;
}

int DummyQueues::QueuedCount() const {
    int count = 0;
    for (const auto& [name, queue] : queues) count += QueuedCount(name);
    return count;
}

}  // namespace hideaway
