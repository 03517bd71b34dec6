#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasScaler;
class RectTransform;
class Transform;
}  // namespace engine

namespace hideaway {

// The location wheel. Its own object is the panel that comes up from below the screen, spins the slots holder
// through whole turns to the picked slot and goes down again. The slot at angle a in the wheel's own frame
// sits a degrees clockwise of the top, so a wheel turned by a counter-clockwise brings it under the pointer.
class UILocationsRoulette : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> bgRect;
    engine::Ref<engine::Transform> slotsHolder;
    int amountOfLocations = 1;
    int forceLocation = -1;
    int spinsCount = 4;
    float spinningDuration = 75.0f;
    float popDuration = 20.0f;
    float popHidingDelay = 0.55f;

    // The wheel laid out on a screen canvas: a background over the whole screen, a disc of coloured slots
    // named after the locations, a pointer on top and a title; with the game's short timings.
    static UILocationsRoulette& Create(engine::Transform& screenCanvas,
                                       const std::vector<std::string>& locationNames);

    void awake() override;

    int LocationIndex() const { return locationIndex; }
    float HalfSpinDuration() const {
        return (popDuration + spinningDuration + popDuration + popHidingDelay) * 0.5f;
    }
    float AngleIncrease() const { return angleIncrease; }
    float PopHidePosY() const { return popHidePosY; }
    // The wheel's z rotation once the spin has finished: the picked slot's angle plus the whole turns.
    float TargetRotation() const { return angleIncrease + static_cast<float>(spinsCount) * 360.0f; }
    int SlotAngle(int slot) const;

    engine::Routine Roll();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void FitBackground();

    float angleIncrease = 0.0f;
    float popHidePosY = 0.0f;
    int locationIndex = 0;
    bool rollFinished = true;
};

}  // namespace hideaway
