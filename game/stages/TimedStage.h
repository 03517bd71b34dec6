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
    // Empty until the stage first starts a countdown, so a stop before that touches no one else's countdown.
    std::optional<uint64_t> timerHash;
};

}  // namespace hideaway
