/*
 * Ends a lost tails round: once the interstitial step is over, clears the units, then announces
 * the stage.
 */
#include "game/stages/TailsLoseStage.h"

#include "game/stages/TailsResultStage.h"

namespace hideaway {

void TailsLoseStage::StartStage() {
    TailsResultStage::Start(&OnInterEnded, true);
}

void TailsLoseStage::OnInterEnded() {
    TailsResultStage::ClearTailsPlayers();
    EventStageStart.raise();
}

}  // namespace hideaway
