/*
 * Declares the stage of a won tails round, whose start event is an alias of the shared round
 * event.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

class TailsWinStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::TailsWinStageStart;

    void StartStage() override;

private:
    static void OnInterEnded();
};

}  // namespace hideaway
