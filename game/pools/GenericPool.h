#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/StaticState.h"

namespace hideaway {

// Which available instances a pool hands out first: made once per hand-out. Every one, unless a pooled kind
// says otherwise (disguises prefer the kinds that the current level places).
template <typename T>
struct PoolPreference {
    bool Prefers(const T&) const { return true; }
};

// An object pool of one component type: inactive instances of the templates wait under the pool and are
// handed out at random. An empty pool grows by one instance of every template rather than failing.
template <typename T>
class GenericPool : public engine::Component {
public:
    std::vector<engine::Prefab> initialObjects;  // set up by the scene

    // The pool registered for T, once it has had its first frame.
    static GenericPool* Instance() { return instance().get(); }

    void start() override {
        if (instance() && instance().get() != this) {
            engine::destroy(gameObject());
            return;
        }
        instance() = engine::Ref<GenericPool>(this);
        Fill();
    }

    // A random available instance, activated, among the preferred ones while there are any (the pool grows
    // once to find one); nullptr only for a pool without templates.
    T* GetObject() {
        Compact();
        if (availableObjects.empty()) Fill();
        if (availableObjects.empty()) {
            engine::Debug::error(
                engine::str("Pool \"", name(), "\" has no templates to make an object from"));
            return nullptr;
        }
        const PoolPreference<T> preference;
        std::vector<size_t> preferred = Preferred(preference);
        if (preferred.empty() && std::any_of(createdObjects.begin(), createdObjects.end(),
                                             [&](const auto& r) { return r && preference.Prefers(*r); })) {
            Fill();
            preferred = Preferred(preference);
        }
        const int count = static_cast<int>(preferred.empty() ? availableObjects.size() : preferred.size());
        const int drawn = engine::Random::range(0, count);
        const size_t index =
            preferred.empty() ? static_cast<size_t>(drawn) : preferred[static_cast<size_t>(drawn)];
        T* object = availableObjects[index].get();
        availableObjects.erase(availableObjects.begin() + static_cast<std::ptrdiff_t>(index));
        object->gameObject().setActive(true);
        return object;
    }

    void ReturnObject(T* object) {
        if (!object) return;
        engine::Transform& t = object->transform();
        t.setParent(&transform());
        t.setPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        object->gameObject().setActive(false);
        const bool listed = std::any_of(availableObjects.begin(), availableObjects.end(),
                                        [object](const engine::Ref<T>& r) { return r.get() == object; });
        if (!listed) availableObjects.emplace_back(object);
    }

    int AvailableCount() const {
        return static_cast<int>(std::count_if(availableObjects.begin(), availableObjects.end(),
                                              [](const engine::Ref<T>& r) { return static_cast<bool>(r); }));
    }
    // Every instance this pool ever made that still exists, handed out or not.
    const std::vector<engine::Ref<T>>& CreatedObjects() const { return createdObjects; }

private:
    static engine::Ref<GenericPool>& instance() {
        static engine::Ref<GenericPool> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }

    void Fill() {
        for (const engine::Prefab& prefab : initialObjects) {
            engine::GameObject& object = engine::Engine::get().instantiate(prefab, &transform());
            object.setActive(false);
            T* component = object.getComponent<T>();
            if (!component) {
                engine::Debug::error(engine::str("Pool \"", name(), "\": template \"", prefab.name(),
                                                 "\" has no component of the pooled kind; left out"));
                engine::destroy(object);
                continue;
            }
            availableObjects.emplace_back(component);
            createdObjects.emplace_back(component);
        }
    }

    std::vector<size_t> Preferred(const PoolPreference<T>& preference) const {
        std::vector<size_t> indices;
        for (size_t i = 0; i < availableObjects.size(); ++i) {
            if (preference.Prefers(*availableObjects[i])) indices.push_back(i);
        }
        return indices;
    }

    void Compact() {
        std::erase_if(availableObjects, [](const engine::Ref<T>& r) { return !r; });
    }

    std::vector<engine::Ref<T>> availableObjects;
    std::vector<engine::Ref<T>> createdObjects;
};

}  // namespace hideaway
