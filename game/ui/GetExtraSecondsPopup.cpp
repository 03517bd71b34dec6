#include "game/ui/GetExtraSecondsPopup.h"

#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"

namespace hideaway {

void GetExtraSecondsPopup::Launch() {
    const AdsManager* ads = AdsManager::Instance();
    if (!engine::Application::isInternetReachable() || !ads || !ads->IsRewardVideoReady()) {
        EventSkipAd.raise();
        return;
    }
    // The panel itself comes with the screens; until then an offer that could be shown is taken at once.
    EventApplyExtraSeconds.raise(extraTimeReward);
}

}  // namespace hideaway
