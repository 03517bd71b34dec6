#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/events/RoundEvents.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

class CommonWallMask;

// A bot hunter seeks the player's prop; the prop survives if the countdown runs out.
class SeekStageBot : public TimedStage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::SeekStageBotStart;

    void StartStage() override;
    void StopStage() override;

private:
    static engine::Routine DelayedWallMaskStart(engine::Ref<CommonWallMask> mask);

    engine::Ref<CommonWallMask> hunterWallMask;
};

}  // namespace hideaway
