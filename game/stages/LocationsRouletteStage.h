#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

// The wheel spins; half-way through, the chosen level replaces the current one, then the roll starts.
class LocationsRouletteStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::LocationsRouletteStageStart;

    void StartStage() override;

private:
    static engine::Routine RouletteRoutine();
};

}  // namespace hideaway
