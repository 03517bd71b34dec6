/*
 * Keeps the number of live props and raises an event after an add or a removal.
 */
#include "game/units/ActivePropsCounter.h"

namespace hideaway {

void ActivePropsCounter::AddProp() {
    ++activeProps;
    if (EventPropAmountChanged.hasSubscribers()) EventPropAmountChanged.raise(activeProps);
}

void ActivePropsCounter::RemovePropNormally() {
    // A removal at 0 leaves the count at 0.
    if (activeProps > 0) --activeProps;
    if (EventPropAmountChanged.hasSubscribers()) EventPropAmountChanged.raise(activeProps);
}

void ActivePropsCounter::RemovePropFromPunch() {
    RemovePropNormally();
    if (activeProps == 0) EventAllPropsDie.raise();
}

}  // namespace hideaway
