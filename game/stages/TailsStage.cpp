/*
 * Starts a tails round and decides how it ends. The start frames the player with the third-person
 * camera, begins the round countdown, sets off the countdown widget, lets time run and then
 * announces the stage. When the time is up, TailsTimeUp switches the gameplay controller off and
 * picks the next stage by whether the player holds a tail.
 */
#include "game/stages/TailsStage.h"

#include "engine/core/Debug.h"
#include "game/camera/CameraSystem.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/levels/Level.h"
#include "game/progression/TailsGameplayController.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/services/AnalyticsEvents.h"
#include "game/stages/GameStagesController.h"
#include "game/widgets/CountDown.h"

namespace hideaway {

namespace {

TailsPlayer* TailsPlayerOfRound() {
    const TailsGameplaySpawner* spawner = TailsGameplaySpawner::Current();
    return spawner ? spawner->Player() : nullptr;
}

void FrameThePlayer(TailsPlayer* player) {
    CameraSystem* cameras = CameraSystem::Current();
    if (!cameras || !player) return;
    // Read before the switch, because the activation is given the follow target of the camera used
    // until now.
    const VirtualCamera* before = cameras->CurrentVirtualCamera();
    cameras->ActivateCamera(VirtualCameraType::ThirdPerson, before ? before->Follow() : nullptr,
                            &player->transform());
    // Asked for again, since the activation may have changed the current camera. It follows the
    // hips, or the player's own transform when there are none.
    if (VirtualCamera* camera = cameras->CurrentVirtualCamera()) {
        engine::Transform* hips = player->Hips() ? player->Hips() : &player->transform();
        camera->SetFollow(hips);
        camera->SetLookAt(hips);
    }
}

// The player holds a tail when the time is up: a win.
void TailsTimeUp() {
    if (TailsGameplayController* controller = TailsGameplayController::Current())
        controller->setEnabled(false);
    const TailsPlayer* player = TailsPlayerOfRound();
    // A missing player counts as a loss.
    const bool won = player && player->HasTail();
    if (GameStagesController* stages = GameStagesController::Instance())
        stages->ChangeStage(won ? Stages::TailsWin : Stages::TailsLose);
}

}  // namespace

void TailsStage::StartStage() {
    FrameThePlayer(TailsPlayerOfRound());
    const Level* level = Level::Current();
    const float seconds = level ? level->LevelBalance().TailsStageTime() : 0.0f;
    if (Timer* timer = Timer::Instance()) {
        timerHash = timer->StartTimer(CountdownSeconds(seconds), [] { TailsTimeUp(); });
        RoundEvents::RoundCountdownStarted.raise(*timerHash);
    }
    if (CountDown* countDown = CountDown::Current()) {
        countDown->StartCountDown();
    } else {
        engine::Debug::warning("Tails stage: no countdown in the scene; the bots never start");
    }
    // The tails players move on the hunter's time scale.
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    AnalyticsEvents::LevelStart(AnalyticsEvents::Role::Tail);
    engine::Debug::log("Tails stage started");
    // Raised last, so subscribers find the camera framed, the countdown begun and time already
    // running.
    EventStageStart.raise();
}

}  // namespace hideaway
