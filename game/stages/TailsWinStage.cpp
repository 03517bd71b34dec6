#include "game/stages/TailsWinStage.h"

#include "game/audio/AudioManager.h"
#include "game/common/TimeManager.h"

namespace hideaway {

void TailsWinStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    EventStageStart.raise();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Firework");
}

}  // namespace hideaway
