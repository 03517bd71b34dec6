#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/tools/Singletons.h"

namespace hideaway {

class UILocationsRoulette;

// Bridges the location roulette stage and the wheel: runs the wheel and exposes its pick and timing.
class LocationsRoulette : public CurrentComponent<LocationsRoulette> {
public:
    explicit LocationsRoulette(engine::Ref<UILocationsRoulette> wheel = {})
        : myUIComponent(std::move(wheel)) {}

    int LocationIndex() const;
    float HalfSpinDuration() const;
    engine::Routine Roll();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Ref<UILocationsRoulette> myUIComponent;
};

}  // namespace hideaway
