/*
 * A stage whose start event is raised by a static function, because ResultStage takes a plain
 * function pointer.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

class LoseStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::LoseStageStart;

    void StartStage() override;

private:
    static void OnInterEnded();
};

}  // namespace hideaway
