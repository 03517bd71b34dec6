#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour attached to a scene object. The engine calls the lifecycle hooks in the frame order.
class Component : public Object {
public:
    Component() = default;
    // A copy takes the values of the derived fields only: identity, lifecycle and routines stay its own.
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledCalled_; }

    template <typename T>
    T* getComponent() const;
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait. Needs an object that is active in the hierarchy.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults of the three frame hooks mark the component as without that hook: the engine then leaves
    // it out of that hook's list and calls it no more.
    virtual void update() { lacksHooks_ |= LacksUpdate; }
    virtual void lateUpdate() { lacksHooks_ |= LacksLateUpdate; }
    virtual void fixedUpdate() { lacksHooks_ |= LacksFixedUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    // The physics calls this every step a trigger touches something, for every component of both objects. The
    // default marks the component as not listening, so later steps skip it; an override that calls this base
    // version stops its own stays.
    virtual void onTriggerStay(Collider&) { ignoresTriggerStay_ = true; }
    bool listensForTriggerStay() const { return !ignoresTriggerStay_; }
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

protected:
    // Components without per-frame hooks (transforms, colliders) stay out of the update lists.
    virtual bool wantsFrameCallbacks() const { return true; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Scheduler;

    static constexpr uint8_t LacksFixedUpdate = 1;
    static constexpr uint8_t LacksUpdate = 2;
    static constexpr uint8_t LacksLateUpdate = 4;

    GameObject* gameObject_ = nullptr;
    uint32_t firstRoutine_ = Scheduler::kNoSlot;  // the scheduler's slot of its latest running routine
    int hookIndex_[3] = {-1, -1, -1};             // its places in the engine's fixed, update and late lists
    uint8_t lacksHooks_ = 0;
    bool listed_ = false;  // in the engine's hook lists while enabled
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool ignoresTriggerStay_ = false;
};

}  // namespace engine
