#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The HUD's countdown: shows the seconds left of one round timer as "mm:ss" while it has time left, then
// hides.
class RoundTimerText : public CurrentComponent<RoundTimerText> {
public:
    // Set up by the scene builder. The frame is a child, so that hiding it leaves this component running.
    engine::Ref<engine::GameObject> baseObject;
    engine::Ref<engine::Text> text;

    // A timer frame "Round Timer" near the top of a canvas, hidden until a stage starts watching.
    static RoundTimerText& Create(engine::Transform& canvas);

    // The current one follows every countdown a stage announces.
    void awake() override;

    // Replaces whatever was watched before, at once.
    void StartWatching(uint64_t timerIndex);
    bool IsWatching() const { return isRoutineRunning(routine); }

    // Whole seconds as minutes and seconds: 59.9 -> "00:59", 65 -> "01:05", 600 -> "10:00".
    static void FloatToFormattedString(float seconds, std::string& out);

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Refresh(uint64_t timerIndex);

    engine::RoutineHandle routine;
    engine::Subscription countdownStarted;
    std::string builder;
};

}  // namespace hideaway
