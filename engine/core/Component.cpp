#include "engine/core/Component.h"

#include <algorithm>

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
    if (gameObject_) Engine::get().setComponentEnabled(*this, enabled);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) {
        Debug::error(str("Routine couldn't be started because the object \"",
                         gameObject_ ? name() : std::string("?"), "\" is inactive or destroyed"));
        return {};
    }
    return Engine::get().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (!handle.valid()) return;
    if (std::find(routines_.begin(), routines_.end(), handle) == routines_.end()) return;
    Engine::get().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    Engine::get().scheduler().stopAll(*this);
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return std::find(routines_.begin(), routines_.end(), handle) != routines_.end() &&
           Engine::get().scheduler().isRunning(handle);
}

void Component::forgetRoutine(RoutineHandle handle) {
    auto it = std::find(routines_.begin(), routines_.end(), handle);
    if (it != routines_.end()) {
        *it = routines_.back();
        routines_.pop_back();
    }
}

}  // namespace engine
