#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace hideaway {

// Saves the persistent store whenever the app may be stopped (paused, out of focus or quitting) and whenever
// a round is over, so that a crash or a kill costs at most the round being played.
class ApplicationWatcher : public engine::Component {
public:
    void awake() override;
    static bool ScreenNeverSleeps() { return screenNeverSleeps; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static inline bool screenNeverSleeps = false;
    static inline engine::StaticReset resetScreenNeverSleeps{[] { screenNeverSleeps = false; }};
    engine::Subscription focus, pause, quit;
    engine::Subscription menu, win, lose, tailsWin, tailsLose;
};

}  // namespace hideaway
