/*
 * Declares the stage of a lost tails round; its start event is raised only after the interstitial
 * step.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

class TailsLoseStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::TailsLoseStageStart;

    void StartStage() override;

private:
    static void OnInterEnded();
};

}  // namespace hideaway
