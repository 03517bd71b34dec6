#pragma once

#include <optional>

#include "engine/core/Routine.h"

namespace hideaway {

class GameStagesController;

// One step of a round. Stages run their routines on the stage controller, so that it can stop them.
class Stage {
public:
    virtual ~Stage() = default;

    virtual void StartStage() = 0;
    // Interrupts a stage that is still running.
    virtual void ForceStopStage();
    // Ends a stage that finished its own work.
    virtual void StopStage() {}

protected:
    static GameStagesController* Controller();

    std::optional<engine::RoutineHandle> routine;
};

// Current until the first real change; it does nothing.
class BlankStage : public Stage {
public:
    void StartStage() override {}
};

}  // namespace hideaway
