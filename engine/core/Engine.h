#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// A scene being built in the background, one step a frame. Its objects exist but wake up only when the scene
// is swapped in, which waits for allowSceneActivation.
class SceneLoadOperation {
public:
    // Up to 0.9 while building; 1 once swapped in.
    float progress() const;
    bool isDone() const { return done_; }
    bool allowSceneActivation = false;

private:
    friend class Engine;
    std::vector<std::function<void(Scene&)>> steps_;
    size_t nextStep_ = 0;
    std::unique_ptr<Scene> scene_;
    bool done_ = false;
};

// Owns the scenes, their objects and the scheduler, and runs the frame loop.
class Engine {
    friend class GameObject;  // keeps the name index as objects are renamed

public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static Engine* tryGet();

    // One frame of the given unscaled length, in the engine's frame order.
    void tick(float unscaledDeltaTime);
    void tickFrames(int frames, float unscaledDeltaTime = 1.0f / 60.0f);
    std::function<void()> onRender;
    // A component became active and enabled, or stopped being so (disabled, deactivated or destroyed).
    // Registries (the app's drawables) follow these instead of scanning the scene every frame.
    Event<Component&> componentEnabled;
    Event<Component&> componentDisabled;

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Destroys every object of the active scene and its modules, then builds a new one with the builder.
    void loadScene(std::string name, const std::function<void(Scene&)>& build);
    // The same, at the end of the current frame; safe from inside callbacks.
    void requestSceneLoad(std::string name, std::function<void(Scene&)> build);
    void dontDestroyOnLoad(GameObject& object);
    // Builds a scene in the background: one step at the end of each frame, then the swap once activation is
    // allowed. Only one load runs at a time; a second request replaces a load that has not been swapped in.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string name,
                                                       std::vector<std::function<void(Scene&)>> steps);

    // Objects.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    void destroy(GameObject& object);  // at the end of the frame
    void destroy(Component& component);
    void destroyImmediate(GameObject& object);
    int objectCount() const { return static_cast<int>(objects_.size()); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    GameObject* find(std::string_view name) const;  // an active object by name
    // Every live object of that name, in no particular order; a look-up, not a walk over every object.
    const std::vector<GameObject*>& objectsNamed(std::string_view name) const;
    // The same list, made (empty) when no object had that name yet. It stays in place for the engine's life
    // and takes every later object of that name, so a caller that asks every frame may keep it instead.
    const std::vector<GameObject*>& keptObjectsNamed(std::string_view name);
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            o->getComponents(found);
        }
        return found;
    }

    Scheduler& scheduler() { return *scheduler_; }

    // Moves whenever any transform is given a new parent, so what was found among an object's parents can be
    // kept until it does.
    uint64_t reparentCount() const { return reparents_; }
    void noteReparent() { ++reparents_; }

    // Called by objects and components.
    void attachComponent(GameObject& object, std::unique_ptr<Component> component);
    void setComponentEnabled(Component& component, bool enabled);
    void refreshActive(GameObject& object);
    void setScene(GameObject& object, Scene& scene);

private:
    void activateComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void activateTree(GameObject& root);
    void destroyComponentImmediate(Component& c);
    void forgetComponent(Component& c);
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void processDestroys();
    void compactBehaviours();
    void unloadScene(Scene& scene);
    void advanceAsyncLoad();
    template <typename Fn>
    void forEachModule(Fn&& fn);

    static Engine* current_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    void renameObject(GameObject& object, const std::string& name);
    void unlistName(GameObject& object);
    // The enabled components with each frame hook, fixed step, update and late update, each in the order
    // they were enabled; a component whose default hook was called is left out of that list.
    enum Hook { FixedHook = 0, UpdateHook = 1, LateHook = 2 };
    template <Hook hook>
    void runHook();
    std::vector<Component*> hooks_[3];
    std::vector<Component*> startQueue_, startScratch_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::string pendingSceneName_;
    std::function<void(Scene&)> pendingSceneBuild_;
    bool sceneLoadRequested_ = false;
    std::shared_ptr<SceneLoadOperation> asyncLoad_;
    Scene* buildTarget_ = nullptr;
    std::vector<Transform*> childSnapshot_;  // refreshActive's walk over children
    uint64_t reparents_ = 0;
    int constructionDepth_ = 0;
    int behaviourHoles_ = 0;
    int iterating_ = 0;
    float fixedAccumulator_ = 0.0f;
};

// The usual shorthands on the current engine.
inline GameObject& createObject(std::string name, Transform* parent = nullptr) {
    return Engine::get().createObject(std::move(name), parent);
}
inline GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Engine::get().instantiate(prefab, parent);
}
inline void destroy(GameObject& object) {
    Engine::get().destroy(object);
}
inline void destroy(Component& component) {
    Engine::get().destroy(component);
}

}  // namespace engine
