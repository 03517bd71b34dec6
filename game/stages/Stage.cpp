/*
 * Interrupts a running stage: the base stops its routine through the controller, a timed stage
 * stops its countdown through the timer.
 */
#include "game/stages/Stage.h"

#include "game/common/Timer.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/TimedStage.h"

namespace hideaway {

GameStagesController* Stage::Controller() {
    return GameStagesController::Instance();
}

void Stage::ForceStopStage() {
    if (routine) {
        if (GameStagesController* controller = Controller()) controller->stopRoutine(*routine);
        // Forgotten even without a controller, so a second forced stop does nothing.
        routine.reset();
    }
}

void TimedStage::ForceStopStage() {
    if (timerHash) {
        if (Timer* timer = Timer::Instance()) timer->StopTimer(*timerHash);
    }
}

}  // namespace hideaway
