#include "game/stages/LocationsRouletteStage.h"

#include "game/common/TimeManager.h"

namespace hideaway {

void LocationsRouletteStage::StartStage() {

    EventStageStart.raise();
}

}  // namespace hideaway
