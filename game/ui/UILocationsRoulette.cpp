/*
 * Picks the location slot and its angle before the first wait, so both can be read while Roll is
 * still waiting out its phases.
 */
#include "game/ui/UILocationsRoulette.h"

#include "engine/core/Random.h"
#include "game/tools/Waiters.h"

namespace hideaway {

int UILocationsRoulette::SlotAngle(int slot) const {
    // Whole degrees: 8 locations give 45 each, 7 give 51, and a count of 0 gives 0 instead of a
    // division by zero.
    const int step = amountOfLocations > 0 ? 360 / amountOfLocations : 0;
    return slot * step;
}

engine::Routine UILocationsRoulette::Roll() {
    int slot = engine::Random::range(0, amountOfLocations);
    if (forceLocation >= 0 && forceLocation < amountOfLocations) slot = forceLocation;
    locationIndex = slot;
    angleIncrease = static_cast<float>(SlotAngle(slot));

    co_await CashedWait::ForSeconds(popDuration);
    co_await CashedWait::ForSeconds(spinningDuration);
    co_await CashedWait::ForSeconds(popHidingDelay);
    co_await CashedWait::ForSeconds(popDuration);
}

}  // namespace hideaway
