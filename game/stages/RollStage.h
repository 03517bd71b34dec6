#pragma once

#include "engine/core/Event.h"
#include "game/stages/Stage.h"

namespace hideaway {

// The characters gather, the roulette picks the hunter, the others turn into props; then the hide stage.
class RollStage : public Stage {
public:
    static inline engine::Event<> EventStageStart{engine::withNoOpSubscriber};

    void StartStage() override;

private:
    static engine::Routine RollRoutine();
};

}  // namespace hideaway
