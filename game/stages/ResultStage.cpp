/*
 * Holds the steps shared by stages that end a round. StartRound freezes both sides, releases the
 * camera, then either shows an interstitial and continues from its callback or continues at once.
 * The end of the level is logged last, on both paths.
 */
#include "game/stages/ResultStage.h"

#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"
#include "game/camera/CameraSystem.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/TimeManager.h"
#include "game/progression/LevelChanger.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

bool ResultStage::InterstitialGate() {
    const int64_t threshold = RemoteValue::GetLong(RemoteKeys::InterstitialStartLevelEnd,
                                                   DefaultRemoteConfigValues::InterstitialStartLevelEnd);
    // Zero switches the interstitial off. With a threshold of 3, shown levels 1 and 2 pass without
    // one and level 3 onwards may have it; a missing level changer counts as level 0.
    if (threshold == 0) return false;
    const LevelChanger* changer = LevelChanger::Instance();
    const int64_t shown = changer ? changer->CurrentShownLevel() : 0;
    if (shown < threshold) return false;
    const AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsInterstitialReady()) return false;
    return engine::Application::isInternetReachable();
}

// Lets go of the followed character, since the callback may clear the characters, as LoseStage
// does.
void ResultStage::ClearCameraTargets() {
    CameraSystem* cameras = CameraSystem::Current();
    if (!cameras) return;
    if (VirtualCamera* camera = cameras->CurrentVirtualCamera()) {
        camera->SetFollow(nullptr);
        camera->SetLookAt(nullptr);
    }
}

bool ResultStage::AnalyticsReady() {
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    return cloud && cloud->ReadyToUse();
}

void ResultStage::LogAdShown() {
    if (AnalyticsReady()) {
        Analytics::LogEvent("Ads_Shown",
                            {{"Type", std::string("Interstitial")}, {"Placement", std::string("LevelEnd")}});
    }
}

void ResultStage::StartRound(const char* state, void (*onInterEnded)(), bool logAdWhenClosed) {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    ClearCameraTargets();
    if (InterstitialGate()) {
        if (logAdWhenClosed) {
            // The gate returns true only when an AdsManager exists, so the pointer needs no test
            // here. The round's callback runs before the log entry.
            AdsManager::Instance()->ShowInterstitial([onInterEnded] {
                onInterEnded();
                LogAdShown();
            });
        } else {
            AdsManager::Instance()->ShowInterstitial([onInterEnded] { onInterEnded(); });
            LogAdShown();
        }
    } else {
        onInterEnded();
    }
    // This does not wait for the advertisement to close: when one was asked for, `onInterEnded`
    // may still be outstanding, otherwise it has already run. Without a spawner the role is logged
    // as "Stuff".
    if (AnalyticsReady()) {
        const CharactersSpawner* spawner = CharactersSpawner::Current();
        const bool prop = spawner ? spawner->PlayerIsProp() : true;
        Analytics::LogEvent(
            "Level_End", {{"Role", std::string(prop ? "Stuff" : "Hunter")}, {"State", std::string(state)}});
    }
}

}  // namespace hideaway
