#include "game/stages/TailsWinStage.h"

#include "game/stages/TailsResultStage.h"

namespace hideaway {

void TailsWinStage::StartStage() {
    TailsResultStage::Start(&OnInterEnded, false);
}

void TailsWinStage::OnInterEnded() {
    TailsResultStage::ClearTailsPlayers();
    EventStageStart.raise();
    // The "Firework" sound plays here once the game has audio.
}

}  // namespace hideaway
