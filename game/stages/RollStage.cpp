#include "game/stages/RollStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void RollStage::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
