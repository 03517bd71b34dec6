#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace hideaway {

// A character turned into a household object. The round issue fills in the unit; the events exist already.
class Prop : public engine::Component {
public:
    // The player's own prop has died.
    static inline engine::Event<> EventPlayerDiedAsProp{engine::withNoOpSubscriber};
    static inline engine::Event<Prop*> EventPropDied{engine::withNoOpSubscriber};
};

}  // namespace hideaway
