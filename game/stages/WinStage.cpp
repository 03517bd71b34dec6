#include "game/stages/WinStage.h"

#include "game/ads/AdsManager.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/TimeManager.h"
#include "game/services/Analytics.h"
#include "game/stages/ResultStage.h"

namespace hideaway {

void WinStage::StartStage() {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    ResultStage::ClearCameraTargets();
    if (ResultStage::InterstitialGate()) {
        AdsManager::Instance()->ShowInterstitial([] { OnInterEnded(); });
        ResultStage::LogAdShown();
    } else {
        OnInterEnded();
    }
    if (ResultStage::AnalyticsReady()) {
        const CharactersSpawner* spawner = CharactersSpawner::Current();
        const bool prop = spawner ? spawner->PlayerIsProp() : true;
        Analytics::LogEvent("Level_End", {{"Role", std::string(prop ? "Stuff" : "Hunter")}, {"State", std::string("Win")}});
    }
}

void WinStage::OnInterEnded() {
    if (CharactersSpawner* spawner = CharactersSpawner::Current()) spawner->ClearEverything();
    EventStageStart.raise();
    // The "Firework" sound plays here once the game has audio.
}

}  // namespace hideaway
