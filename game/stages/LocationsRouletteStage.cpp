/*
 * Spins the location wheel and swaps the level under it before moving on to the roll. StartStage
 * launches the routine on the controller and then raises the start event; the routine itself makes
 * the next stage change.
 */
#include "game/stages/LocationsRouletteStage.h"

#include "engine/core/Debug.h"
#include "game/common/LocationsRoulette.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/GameStagesController.h"
#include "game/tools/Waiters.h"

namespace hideaway {

void LocationsRouletteStage::StartStage() {
    engine::Debug::log("Locations roulette stage started");
    if (GameStagesController* controller = Controller())
        routine = controller->startRoutine(RouletteRoutine());
    EventStageStart.raise();
}

engine::Routine LocationsRouletteStage::RouletteRoutine() {
    GameStagesController* controller = GameStagesController::Instance();
    const engine::Ref<LocationsRoulette> roulette(LocationsRoulette::Current());
    if (!roulette) {
        engine::Debug::error(
            "LocationsRouletteStage: no location roulette in the level; going straight to the roll");
        controller->ChangeStage(Stages::Roll);
        co_return;
    }
    // The two waits together cover the whole spin: with a half of 2 seconds the level is replaced
    // at 2 and the roll starts at 4.
    const float half = roulette->HalfSpinDuration();
    controller->startRoutine(roulette->Roll());
    co_await CashedWait::ForSeconds(half);
    // The wheel may have been destroyed during the wait, so the reference is tested again;
    // location 0 is loaded then.
    const int chosen = roulette ? roulette->LocationIndex() : 0;
    if (LevelChanger* changer = LevelChanger::Instance()) changer->ForceLoadWithoutStageStart(chosen);
    engine::Debug::log("Loaded new level");
    co_await CashedWait::ForSeconds(half);
    controller->ChangeStage(Stages::Roll);
}

}  // namespace hideaway
