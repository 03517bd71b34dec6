#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

// The player seeks as the hunter. When the countdown runs out the extra-seconds offer opens; in the end Lose.
class SeekStagePlayer : public TimedStage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::SeekStagePlayerStart;
    static inline engine::Event<>& EventExtraSecondsPopupShowed = RoundEvents::ExtraSecondsPopupShowed;

    void StartStage() override;
    void StopStage() override;

private:
    void ApplyExtraSeconds(float extraTime);
    void ChangeStageToLose();

    engine::Subscription applyExtraSeconds;
    engine::Subscription skipAd;
};

}  // namespace hideaway
