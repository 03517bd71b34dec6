/*
 * Ends a won round through the shared result steps; the callback handed to them clears the
 * characters, announces the stage and plays the firework sound.
 */
#include "game/stages/WinStage.h"

#include "game/audio/AudioManager.h"
#include "game/common/CharactersSpawner.h"
#include "game/stages/ResultStage.h"

namespace hideaway {

void WinStage::StartStage() {
    ResultStage::StartRound("Win", &OnInterEnded, false);
}

void WinStage::OnInterEnded() {
    if (CharactersSpawner* spawner = CharactersSpawner::Current()) spawner->ClearEverything();
    EventStageStart.raise();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Firework");
}

}  // namespace hideaway
