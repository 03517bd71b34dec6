#include "game/stages/SeekStagePlayer.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void SeekStagePlayer::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
