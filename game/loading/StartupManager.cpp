#include "game/loading/StartupManager.h"

#include "game/common/TimeManager.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway {

void StartupManager::awake() {
    TimeManager::Init();
    ActivePropsCounter::Init();
}

}  // namespace hideaway
