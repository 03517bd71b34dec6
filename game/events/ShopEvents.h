#pragma once

#include "engine/core/StaticEvent.h"

namespace hideaway {

// The shop's events, heard by the pools and the previews beneath the shop. Each carries a skin's index in the
// shop's list.
struct ShopEvents {
    // The player picked another skin to play with.
    static inline engine::StaticEvent<int> CharacterSelected{engine::withNoOpSubscriber};
    // A tile was tapped: the skin in view changes, the selection does not.
    static inline engine::StaticEvent<int> CharacterClicked{engine::withNoOpSubscriber};
};

}  // namespace hideaway
