/*
 * Ties a popup's launch routine to the active state of its object: Launch activates it and starts
 * the routine, and deactivation clears the handle.
 */
#include "game/ui/popups/RoutinePopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace hideaway {

void RoutinePopup::awake() {
    if (!enablingForLaunch) Disable();
}

void RoutinePopup::Enable() {
    gameObject().setActive(true);
}

void RoutinePopup::Disable() {
    gameObject().setActive(false);
}

void RoutinePopup::Launch() {
    if (launchRoutine.valid()) return;
    enablingForLaunch = true;
    Enable();
    enablingForLaunch = false;
    // An inactive parent keeps the routine from running; returning with the handle still empty
    // lets a later Launch try again.
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::warning(
            engine::str("Popup '", gameObject().name(), "' sits under an inactive object; not shown"));
        return;
    }
    launchRoutine = startRoutine(LaunchSequence());
}

engine::Routine RoutinePopup::LaunchSequence() {
    co_await OnLaunch();
    // A popup left active by OnLaunch gets no onDisable, so without this later launches would be
    // ignored.
    launchRoutine = {};
}

void RoutinePopup::onDisable() {
    // Deactivation has stopped the routine already; the handle is cleared so that the next launch plays.
    if (launchRoutine.valid()) stopRoutine(launchRoutine);
    launchRoutine = {};
}

}  // namespace hideaway
