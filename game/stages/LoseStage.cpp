/*
 * Ends a lost round through ResultStage, clearing the characters before listeners are told, once
 * any interstitial has closed.
 */
#include "game/stages/LoseStage.h"

#include "game/common/CharactersSpawner.h"
#include "game/stages/ResultStage.h"

namespace hideaway {

void LoseStage::StartStage() {
    ResultStage::StartRound("Lose", &OnInterEnded, true);
}

void LoseStage::OnInterEnded() {
    if (CharactersSpawner* spawner = CharactersSpawner::Current()) spawner->ClearEverything();
    EventStageStart.raise();
}

}  // namespace hideaway
