#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hideaway {

// The location wheel: picks a slot and runs through the wheel's timing (up, spin, pause, down). Until the tweening
// library draws it, the wheel keeps its angles as numbers and only waits out each phase.
class UILocationsRoulette : public engine::Component {
public:
    int amountOfLocations = 1;
    int forceLocation = -1;
    int spinsCount = 4;
    float spinningDuration = 75.0f;
    float popDuration = 20.0f;
    float popHidingDelay = 0.55f;

    int LocationIndex() const { return locationIndex; }
    float HalfSpinDuration() const { return (popDuration + spinningDuration + popDuration + popHidingDelay) * 0.5f; }
    float AngleIncrease() const { return angleIncrease; }
    // The wheel's z rotation once the spin has finished: the picked slot's angle plus the whole turns.
    float TargetRotation() const { return angleIncrease + static_cast<float>(spinsCount) * 360.0f; }
    int SlotAngle(int slot) const;

    engine::Routine Roll();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    float angleIncrease = 0.0f;
    int locationIndex = 0;
};

}  // namespace hideaway
