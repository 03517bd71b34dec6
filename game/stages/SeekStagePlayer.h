#pragma once

#include "engine/core/Event.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

class SeekStagePlayer : public TimedStage {
public:
    static inline engine::Event<> EventStageStart{engine::withNoOpSubscriber};
    static inline engine::Event<> EventExtraSecondsPopupShowed{engine::withNoOpSubscriber};

    void StartStage() override;
};

}  // namespace hideaway
