/*
 * Allows games to start offline until the number played since the connection was first found
 * missing reaches a remotely configured allowance.
 */
#include "game/ads/InternetConnectionChecker.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "game/common/GameCounter.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

bool InternetConnectionChecker::IsInternetAvailable() {
    if (engine::Application::isInternetReachable()) {
        lastInternetGame = -1;
        return true;
    }
    const GameCounter* counter = GameCounter::Current();
    const int played = counter ? counter->PlayedGameCount() : 0;
    // The count at the first offline check becomes the baseline, and being online clears it to -1.
    // With an allowance of 3 and 5 games played at that check, counts 5 to 7 pass and 8 is
    // refused, since 8 - 5 = 3.
    if (lastInternetGame == -1) lastInternetGame = played;
    const int allowance = RemoteValue::GetInt(RemoteKeys::GamesWithoutInternet,
                                              DefaultRemoteConfigValues::GamesWithoutInternet);
    if (played - lastInternetGame >= allowance) {
        engine::Debug::warning(engine::str("No network connection: ", played - lastInternetGame,
                                           " games were started offline, the allowance is ", allowance,
                                           "; the next game starts once the network is back"));
        if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch(NeedInternetPopupName);
        return false;
    }
    return true;
}

}  // namespace hideaway
