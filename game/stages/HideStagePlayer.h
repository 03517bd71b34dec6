/*
 * A timed stage whose start event is a reference to the shared one in RoundEvents.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

class HideStagePlayer : public TimedStage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::HideStagePlayerStart;

    void StartStage() override;
};

}  // namespace hideaway
