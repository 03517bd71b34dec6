#include "game/stages/MenuStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void MenuStage::StartStage() {

    EventStageStart.raise();
}

}  // namespace hideaway
