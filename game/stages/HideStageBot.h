/*
 * A timed stage that owns its start event instead of referring to one in RoundEvents.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

class HideStageBot : public TimedStage {
public:
    static inline engine::Event<> EventStageStart{engine::withNoOpSubscriber};

    void StartStage() override;
};

}  // namespace hideaway
