/*
 * Ends a won tails round: after the interstitial step it clears the units, announces the stage and
 * plays the firework sound.
 */
#include "game/stages/TailsWinStage.h"

#include "game/audio/AudioManager.h"
#include "game/stages/TailsResultStage.h"

namespace hideaway {

void TailsWinStage::StartStage() {
    TailsResultStage::Start(&OnInterEnded, false);
}

void TailsWinStage::OnInterEnded() {
    TailsResultStage::ClearTailsPlayers();
    EventStageStart.raise();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Firework");
}

}  // namespace hideaway
