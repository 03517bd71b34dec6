/*
 * Sets up the scene's singletons in one fixed sequence as soon as its object wakes, then destroys
 * that object, because nothing on it is used after that.
 */
#include "game/loading/StartupManager.h"

#include "engine/core/Engine.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/TimeManager.h"
#include "game/economy/Money.h"
#include "game/pools/CharactersNamesList.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway {

void StartupManager::awake() {
    TimeManager::Init();
    ActivePropsCounter::Init();
    CharactersNamesList::Init();
    Money::Init();
    Keys::Init();
    InternetConnectionChecker::Init();
    engine::destroy(gameObject());
}

}  // namespace hideaway
