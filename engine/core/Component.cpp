/*
 * Forwards a component's requests to its game object, the engine and the engine's scheduler, after
 * checking that they apply to this component.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object only the flag is stored; the engine is told of changes once there is one.
    if (gameObject_) Engine::get().setComponentEnabled(*this, enabled);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only the object's state is checked here, not enabled_. A refusal logs an error and returns
    // an empty handle.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) {
        Debug::error(str("Routine couldn't be started because the object \"",
                         gameObject_ ? name() : std::string("?"), "\" is inactive or destroyed"));
        return {};
    }
    return Engine::get().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (!handle.valid()) return;
    Scheduler& scheduler = Engine::get().scheduler();
    // A handle to another component's routine is ignored, so a component can stop only its own.
    if (scheduler.hosts(*this, handle)) scheduler.stop(handle);
}

void Component::stopAllRoutines() {
    if (firstRoutine_ == Scheduler::kNoSlot) return;
    Engine::get().scheduler().stopAll(*this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    const Scheduler& scheduler = Engine::get().scheduler();
    return scheduler.hosts(*this, handle) && scheduler.isRunning(handle);
}

}  // namespace engine
