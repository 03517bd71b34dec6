#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/tools/Singletons.h"

namespace engine {
class Transform;
}

namespace hideaway {

// The 3-2-1 over the tails arena before the chase: each digit pops up and stays a second.
class CountDown : public CurrentComponent<CountDown> {
public:
    static constexpr int FirstDigit = 3;

    static inline engine::Event<> EventOnCounterEnded{engine::withNoOpSubscriber};

    // Set up by the scene builder.
    engine::Ref<engine::Text> counterText;
    float digitsPopUpDuration = 0.3f;

    // The text "Count Down" in the middle of a canvas (an object of its own holds this component), hidden.
    static CountDown& Create(engine::Transform& canvas);

    void StartCountDown();
    bool IsCounting() const { return isRoutineRunning(countRoutine); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Count();

    engine::RoutineHandle countRoutine;
};

}  // namespace hideaway
