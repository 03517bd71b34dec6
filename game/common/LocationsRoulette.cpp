#include "game/common/LocationsRoulette.h"

#include "engine/core/Debug.h"
#include "game/services/AnalyticsEvents.h"
#include "game/widgets/UILocationsRoulette.h"

namespace hideaway {

int LocationsRoulette::LocationIndex() const {
    return myUIComponent ? myUIComponent->LocationIndex() : 0;
}

float LocationsRoulette::HalfSpinDuration() const {
    return myUIComponent ? myUIComponent->HalfSpinDuration() : 0.0f;
}

engine::Routine LocationsRoulette::Roll() {
    // The level that owns this component is replaced half-way through the spin: after the first wait only the
    // wheel is touched, never this component.
    const engine::Ref<UILocationsRoulette> wheel = myUIComponent;
    if (!wheel) {
        engine::Debug::error("LocationsRoulette: no wheel to roll; the first location is used");
        co_return;
    }
    co_await wheel->Roll();
    if (wheel) AnalyticsEvents::WheelLocation(wheel->LocationIndex());
}

}  // namespace hideaway
