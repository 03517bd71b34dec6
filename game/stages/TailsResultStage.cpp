/*
 * Carries out the common ending of a tails round: it stops the hunter's time, clears the camera
 * targets, and either runs the callback at once or hands it to the interstitial.
 */
#include "game/stages/TailsResultStage.h"

#include "game/ads/AdsManager.h"
#include "game/common/TimeManager.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/stages/ResultStage.h"

namespace hideaway {

void TailsResultStage::Start(void (*onInterEnded)(), bool logAdWhenClosed) {
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    ResultStage::ClearCameraTargets();
    // A closed gate means no advertisement: the callback runs inside this call and nothing is
    // logged.
    if (!ResultStage::InterstitialGate()) {
        onInterEnded();
        return;
    }
    if (logAdWhenClosed) {
        AdsManager::Instance()->ShowInterstitial([onInterEnded] {
            onInterEnded();
            // Logged after the callback, so the stage is announced first.
            ResultStage::LogAdShown();
        });
        return;
    }
    AdsManager::Instance()->ShowInterstitial([onInterEnded] { onInterEnded(); });
    ResultStage::LogAdShown();
}

void TailsResultStage::ClearTailsPlayers() {
    if (TailsGameplaySpawner* spawner = TailsGameplaySpawner::Current()) spawner->ClearEverything();
}

}  // namespace hideaway
