#include "game/stages/TailsStage.h"

#include "game/common/TimeManager.h"
#include "game/services/AnalyticsEvents.h"

namespace hideaway {

void TailsStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    AnalyticsEvents::LevelStart(AnalyticsEvents::Role::Tail);
    EventStageStart.raise();
}

}  // namespace hideaway
