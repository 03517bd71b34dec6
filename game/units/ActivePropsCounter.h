#pragma once

#include "engine/core/StaticEvent.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Counts the live participant props of a round; its events end the round.
class ActivePropsCounter : public Singleton<ActivePropsCounter> {
public:
    // The count of live props fell to zero through a punch.
    static inline engine::StaticEvent<> EventAllPropsDie{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<int> EventPropAmountChanged{engine::withNoOpSubscriber};

    int ActiveProps() const { return activeProps; }

    void AddProp();
    // A prop left the round without a punch (the player's death, a survivor's reset): never ends the round.
    void RemovePropNormally();
    // A prop was punched to death: the last one ends the round.
    void RemovePropFromPunch();

private:
    int activeProps = 0;
};

}  // namespace hideaway
