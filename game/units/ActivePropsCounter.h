#pragma once

#include "engine/core/Event.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Counts the live props of a round.
class ActivePropsCounter : public Singleton<ActivePropsCounter> {
public:
    // The count of live props fell to zero through a punch.
    static inline engine::Event<> EventAllPropsDie{engine::withNoOpSubscriber};
    static inline engine::Event<int> EventPropAmountChanged{engine::withNoOpSubscriber};
};

}  // namespace hideaway
