#include "game/stages/HideStagePlayer.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void HideStagePlayer::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(1.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
