/*
 * Runs the round in which the player hunts: the props' time stands still, the hunter's runs, and a
 * countdown leads to the extra-seconds offer. From there a grant starts a second countdown that
 * ends in Lose, while skipping the offer goes to Lose directly. The two subscriptions live from
 * StartStage to StopStage, and timerHash names whichever countdown was started last.
 */
#include "game/stages/SeekStagePlayer.h"

#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/levels/Level.h"
#include "game/stages/GameStagesController.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

void SeekStagePlayer::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    applyExtraSeconds = RoundEvents::ApplyExtraSeconds.subscribe([this](float s) { ApplyExtraSeconds(s); });
    skipAd = RoundEvents::SkipExtraSecondsAd.subscribe([this] { ChangeStageToLose(); });
    const Level* level = Level::Current();
    const float seconds = level ? level->LevelBalance().SeekStagePlayerTime() : 0.0f;
    if (Timer* timer = Timer::Instance()) {
        timerHash = timer->StartTimer(CountdownSeconds(seconds), [] {
            // Announced first: a grant can arrive within the launch, and it must find the joystick already
            // put away so that it brings it back for the extra time.
            EventExtraSecondsPopupShowed.raise();
            if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch("Get Extra Seconds");
        });
        RoundEvents::RoundCountdownStarted.raise(*timerHash);
    }
    EventStageStart.raise();
}

void SeekStagePlayer::ApplyExtraSeconds(float extraTime) {
    Timer* timer = Timer::Instance();
    if (!timer) return;
    // The old countdown is stopped before its handle is overwritten; afterwards nothing here could
    // stop it, and it could still open the offer.
    if (timerHash) timer->StopTimer(*timerHash);
    timerHash = timer->StartTimer(extraTime, [] {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::Lose);
    });
    RoundEvents::RoundCountdownStarted.raise(*timerHash);
}

void SeekStagePlayer::ChangeStageToLose() {
    if (GameStagesController* controller = GameStagesController::Instance())
        controller->ChangeStage(Stages::Lose);
}

void SeekStagePlayer::StopStage() {
    // Without these resets a late grant or skip would still act on a round that has moved on.
    applyExtraSeconds.reset();
    skipAd.reset();
}

}  // namespace hideaway
