#pragma once

#include <cstdint>
#include <optional>

#include "game/stages/Stage.h"

namespace hideaway {

// A stage that ends by a round countdown; a forced stop stops that countdown.
class TimedStage : public Stage {
public:
    void ForceStopStage() override;

protected:
    // The countdown for a stage time from the balance. A stage without time (0, below or not a number) still
    // plays out in order: it starts and is announced, and its countdown runs out on the next frame instead
    // of changing the stage from inside this start.
    static float CountdownSeconds(float stageTime) { return stageTime > 0.0f ? stageTime : NoTime; }

    // Empty until the stage first starts a countdown, so a stop before that touches no one else's countdown.
    std::optional<uint64_t> timerHash;

private:
    // Less than any frame lasts: the countdown runs out in the first frame that counts it.
    static constexpr float NoTime = 1.0e-6f;
};

}  // namespace hideaway
