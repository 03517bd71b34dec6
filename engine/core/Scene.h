#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Per-scene state of an engine module (physics world, navigation mesh, UI input). The frame loop calls the
// hooks.
class SceneModule {
public:
    virtual ~SceneModule() = default;
    virtual void fixedStep(float /*fixedDeltaTime*/) {
    }                                                 // after fixedUpdate: the physics step and its callbacks
    virtual void processInput() {}                    // before update
    virtual void advance(float /*deltaTime*/) {}      // after the update routines: agents, animators, tweens
    virtual void lateAdvance(float /*deltaTime*/) {}  // after lateUpdate: cameras
    virtual void beginUnload() {}                     // before the scene destroys its objects
};

// A scene: a name, the objects tagged with it, and its modules. The engine owns the objects themselves.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    template <typename M, typename... Args>
    M& module(Args&&... args) {
        if (M* existing = findModule<M>()) return *existing;
        auto created = std::make_unique<M>(std::forward<Args>(args)...);
        M& ref = *created;
        modules_.emplace_back(std::type_index(typeid(M)), std::move(created));
        return ref;
    }

    template <typename M>
    M* findModule() const {
        const std::type_index wanted(typeid(M));
        // One binary holds one name per type: the name's address finds the module without comparing the names
        // of the others it passes, and the full comparison stays for anything else.
        for (const auto& [type, m] : modules_) {
            if (type.name() == wanted.name()) return static_cast<M*>(m.get());
        }
        for (const auto& [type, m] : modules_) {
            if (type == wanted) return static_cast<M*>(m.get());
        }
        return nullptr;
    }

    const std::vector<std::pair<std::type_index, std::unique_ptr<SceneModule>>>& modules() const {
        return modules_;
    }

private:
    friend class Engine;
    void destroyModules() { modules_.clear(); }

    std::string name_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneModule>>> modules_;
};

}  // namespace engine
