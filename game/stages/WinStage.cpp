#include "game/stages/WinStage.h"

#include "game/common/CharactersSpawner.h"
#include "game/stages/ResultStage.h"

namespace hideaway {

void WinStage::StartStage() {
    ResultStage::StartRound("Win", &OnInterEnded, false);
}

void WinStage::OnInterEnded() {
    if (CharactersSpawner* spawner = CharactersSpawner::Current()) spawner->ClearEverything();
    EventStageStart.raise();
    // The "Firework" sound plays here once the game has audio.
}

}  // namespace hideaway
