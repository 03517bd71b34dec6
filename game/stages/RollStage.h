#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

// The characters gather, the roulette picks the hunter, the others turn into props; then the hide stage.
class RollStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::RollStageStart;

    void StartStage() override;

private:
    static engine::Routine RollRoutine();
};

}  // namespace hideaway
