/*
 * Runs the seek stage in which props are frozen and the hunter moves, with the camera on the
 * hunter. Surviving until the countdown ends leads to Win. A wall mask is attached to the hunter
 * at the start, begins checking a frame later and is detached when the stage stops.
 */
#include "game/stages/SeekStageBot.h"

#include "game/camera/CameraSystem.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/levels/Level.h"
#include "game/stages/GameStagesController.h"
#include "game/units/CommonWallMask.h"
#include "game/units/Hunter.h"
#include "game/units/WallMaskAttacher.h"

namespace hideaway {

void SeekStageBot::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(1.0f);
    const Level* level = Level::Current();
    const float seconds = level ? level->LevelBalance().SeekStageBotTime() : 0.0f;
    if (Timer* timer = Timer::Instance()) {
        // As in the hide stage, the controller is looked up when time runs out, and a missing
        // level gives a 0-second countdown.
        timerHash = timer->StartTimer(CountdownSeconds(seconds), [] {
            if (GameStagesController* controller = GameStagesController::Instance())
                controller->ChangeStage(Stages::Win);
        });
        RoundEvents::RoundCountdownStarted.raise(*timerHash);
    }
    const CharactersSpawner* spawner = CharactersSpawner::Current();
    Hunter* hunter = spawner ? spawner->GetHunter() : nullptr;
    if (hunter) {
        if (CameraSystem* cameras = CameraSystem::Current())
            cameras->ActivateCamera(VirtualCameraType::ThirdPersonHunterFollow, &hunter->transform(),
                                    &hunter->transform());
        if (WallMaskAttacher* attacher = WallMaskAttacher::Instance()) {
            hunterWallMask = attacher->AttachWallMask(hunter->gameObject());
        }
        // The routine is started even if no mask was attached; it tests the reference itself.
        if (GameStagesController* controller = Controller())
            controller->startRoutine(DelayedWallMaskStart(hunterWallMask));
    }
    EventStageStart.raise();
}

// The reference is taken by value, so the routine keeps its own copy across the frame wait. A mask
// destroyed in that frame reads as null and is left alone.
engine::Routine SeekStageBot::DelayedWallMaskStart(engine::Ref<CommonWallMask> mask) {
    co_await engine::nextFrame;
    if (CommonWallMask* m = mask.get()) m->StartWallsChecking();
}

// Can be called with no mask attached or more than once, since detaching depends on the reference
// and the reset empties it.
void SeekStageBot::StopStage() {
    if (WallMaskAttacher* attacher = WallMaskAttacher::Instance()) {
        if (hunterWallMask) attacher->DetachWallMask(hunterWallMask);
    }
    hunterWallMask.reset();
}

}  // namespace hideaway
