#include "game/stages/TailsLoseStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void TailsLoseStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
