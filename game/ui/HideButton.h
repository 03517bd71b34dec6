#pragma once

#include "engine/core/Event.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The player, hiding as a prop, asks to end the hide stage early.
class HideButton : public SingletonMonobehaviour<HideButton> {
public:
    static inline engine::Event<> EventClick{engine::withNoOpSubscriber};
};

}  // namespace hideaway
