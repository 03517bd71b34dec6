/*
 * Keeps a separate time scale for props and for hunters and multiplies the engine's frame and
 * fixed steps by it. Pausing saves both scales, then zeroes them and the global one.
 */
#include "game/common/TimeManager.h"

#include "engine/core/Time.h"

namespace hideaway {

void TimeManager::SetPropTimeScale(float value) {
    propTimeScale = value;
    EventPropTimeChange.raise(value);
}

void TimeManager::SetHunterTimeScale(float value) {
    hunterTimeScale = value;
    EventHunterTimeChange.raise(value);
}

float TimeManager::PropDeltaTime() const {
    return propTimeScale * engine::Time::deltaTime();
}
float TimeManager::HunterDeltaTime() const {
    return hunterTimeScale * engine::Time::deltaTime();
}
float TimeManager::PropFixedDeltaTime() const {
    return propTimeScale * engine::Time::fixedDeltaTime();
}
float TimeManager::HunterFixedDeltaTime() const {
    return hunterTimeScale * engine::Time::fixedDeltaTime();
}

void TimeManager::PauseGame() {
    // A second pause would save the frozen scales as the ones to go back to.
    if (paused) return;
    paused = true;
    prevPropTimeScale = propTimeScale;
    prevHunterTimeScale = hunterTimeScale;
    // Goes through the setters so that subscribers hear of the freeze; the scales must be saved
    // before this.
    SetPropTimeScale(0.0f);
    SetHunterTimeScale(0.0f);
    engine::Time::setTimeScale(0.0f);
}

void TimeManager::UnpauseGame() {
    if (paused) {
        paused = false;
        // A side that was already stopped before the pause comes back at 0, not 1.
        SetPropTimeScale(prevPropTimeScale);
        SetHunterTimeScale(prevHunterTimeScale);
    }
    engine::Time::setTimeScale(1.0f);
}

}  // namespace hideaway
