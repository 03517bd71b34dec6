#include "game/stages/TailsStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void TailsStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
