#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace engine {

// An event of static storage: the same event, whose handlers a reset of the static state forgets. One made
// with a no-op subscriber gets it back, so that raising it stays safe.
template <typename... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() { StaticState::add(this, &StaticEvent::resetFor); }
    explicit StaticEvent(WithNoOpSubscriber) : Event<Args...>(withNoOpSubscriber), noOp_(true) {
        StaticState::add(this, &StaticEvent::resetFor);
    }
    ~StaticEvent() { StaticState::remove(this); }

private:
    static void resetFor(void* owner) {
        auto& event = *static_cast<StaticEvent*>(owner);
        event.forgetHandlers();
        if (event.noOp_) event.subscribeForever([](Args...) {});
    }

    bool noOp_ = false;
};

}  // namespace engine
