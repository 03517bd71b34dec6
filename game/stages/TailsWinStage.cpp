#include "game/stages/TailsWinStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void TailsWinStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
