/*
 * Declares the stage of a won round; it owns its start event instead of aliasing one.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/stages/Stage.h"

namespace hideaway {

class WinStage : public Stage {
public:
    static inline engine::Event<> EventStageStart{engine::withNoOpSubscriber};

    void StartStage() override;

private:
    static void OnInterEnded();
};

}  // namespace hideaway
