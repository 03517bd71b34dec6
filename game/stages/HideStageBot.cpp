/*
 * Sets props to normal speed before listeners hear that the stage has started.
 */
#include "game/stages/HideStageBot.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void HideStageBot::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(1.0f);
    EventStageStart.raise();
}

}  // namespace hideaway
