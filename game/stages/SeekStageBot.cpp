#include "game/stages/SeekStageBot.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void SeekStageBot::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
