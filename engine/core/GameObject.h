#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

// A named object in a scene with a layer, an active flag, one transform and components.
class GameObject : public Object {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    bool isDestroyed() const { return destroying_ || !isAlive(); }

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* getComponent() const {
        const void* type = &typeid(T);
        for (const Lookup& kept : lastLookups_) {
            if (kept.type == type) return static_cast<T*>(const_cast<void*>(kept.result));
        }
        T* found = nullptr;
        for (size_t i = firstCandidate<T>(); i < components_.size(); ++i) {
            const auto& c = components_[i];
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                found = t;
                break;
            }
        }
        for (size_t i = kLookups - 1; i > 0; --i) lastLookups_[i] = lastLookups_[i - 1];
        lastLookups_[0] = {type, found};
        return found;
    }

    template <typename T>
    void getComponents(std::vector<T*>& out) const {
        for (size_t i = firstCandidate<T>(); i < components_.size(); ++i) {
            const auto& c = components_[i];
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
    }

    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject().getComponentsInChildren(out, includeInactive);
    }

    template <typename T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy_) continue;
            if (T* found = go.getComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves whenever a component joins, leaves or is marked destroyed: an answer worked out from the list is
    // good while it stands.
    uint32_t componentsVersion() const { return componentsVersion_; }

private:
    friend class Engine;
    friend class Transform;

    // The first component is the object's own Transform, made as a plain one and never removed: a lookup of
    // any type that is not Transform or one of its bases starts past it, which spares a failing cast for
    // every object asked.
    template <typename T>
    static constexpr size_t firstCandidate() {
        return std::is_base_of_v<T, Transform> ? 0 : 1;
    }
    // Called whenever the component list or a component's destroyed mark changes.
    void forgetLastLookup() {
        for (Lookup& kept : lastLookups_) kept = {};
        ++componentsVersion_;
    }

    GameObject(Engine& engine, Scene& scene, std::string name);
    void attach(std::unique_ptr<Component> component);

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t index_ = 0;  // place in the engine's object list
    uint32_t componentsVersion_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    // The last four getComponent types asked and their answers (none found included), kept until the
    // components change: the same questions asked of an object again, frame after frame, cost no cast (a UI
    // button is asked for its rectangle, its canvas and its button in turn).
    struct Lookup {
        const void* type = nullptr;
        const void* result = nullptr;
    };
    static constexpr size_t kLookups = 4;
    mutable Lookup lastLookups_[kLookups];
};

template <typename T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <typename T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::getComponentInParent(bool includeInactive) const {
    return gameObject_->getComponentInParent<T>(includeInactive);
}

}  // namespace engine
