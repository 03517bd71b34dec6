/*
 * Starts the player's hiding time: props run at normal speed and a countdown leads to SeekBot when
 * it runs out. Listeners, analytics and the ad reload follow once the countdown is running.
 */
#include "game/stages/HideStagePlayer.h"

#include "game/ads/AdsManager.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/levels/Level.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/stages/GameStagesController.h"

namespace hideaway {

void HideStagePlayer::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(1.0f);
    const Level* level = Level::Current();
    const float seconds = level ? level->LevelBalance().HideStagePlayerTime() : 0.0f;
    if (Timer* timer = Timer::Instance()) {
        // The controller is looked up when the countdown ends, not captured now, so one that has
        // gone by then is simply skipped. Without a level the countdown is set up from 0 seconds.
        timerHash = timer->StartTimer(CountdownSeconds(seconds), [] {
            if (GameStagesController* controller = GameStagesController::Instance())
                controller->ChangeStage(Stages::SeekBot);
        });
        RoundEvents::RoundCountdownStarted.raise(*timerHash);
    }
    EventStageStart.raise();
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    if (cloud && cloud->ReadyToUse()) Analytics::LogEvent("Level_Start", {{"Role", std::string("Stuff")}});
    if (AdsManager* ads = AdsManager::Instance()) ads->ReLoadAds();
}

}  // namespace hideaway
