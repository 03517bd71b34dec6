#pragma once

#include "engine/core/Routine.h"
#include "game/widgets/Popup.h"

namespace hideaway {

// A popup played by a routine on its own object: hidden at creation, shown by Launch for as long as its
// routine runs. A launch while one runs is ignored; deactivating the popup ends its launch, and the next one
// starts afresh.
class RoutinePopup : public Popup {
public:
    // Subclasses that override it call the base first.
    void awake() override;
    void Launch() override;
    virtual void Enable();
    virtual void Disable();
    virtual engine::Routine OnLaunch() = 0;

    void onDisable() override;

    bool IsLaunched() const { return launchRoutine.valid(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine LaunchSequence();

    engine::RoutineHandle launchRoutine;
    // A popup first made active by its own launch wakes up then: it must not hide itself again.
    bool enablingForLaunch = false;
};

}  // namespace hideaway
