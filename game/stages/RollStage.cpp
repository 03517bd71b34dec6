/*
 * Prepares a round while both sides stand still. StartStage freezes time, launches the routine and
 * sets the camera; the routine spawns the dummies, rolls for the hunter and spawns the real
 * characters, each step waiting for the one before. It then picks the hide stage by the player's
 * role.
 */
#include "game/stages/RollStage.h"

#include "engine/core/Debug.h"
#include "game/camera/CameraSystem.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/TimeManager.h"
#include "game/common/VFXSpawner.h"
#include "game/stages/GameStagesController.h"
#include "game/units/Hunter.h"

namespace hideaway {

void RollStage::StartStage() {
    TimeManager::Instance()->SetPropTimeScale(0.0f);
    TimeManager::Instance()->SetHunterTimeScale(0.0f);
    if (GameStagesController* controller = Controller()) routine = controller->startRoutine(RollRoutine());
    if (CameraSystem* cameras = CameraSystem::Current())
        cameras->ActivateCamera(VirtualCameraType::RollStage, nullptr, nullptr);
    EventStageStart.raise();
}

engine::Routine RollStage::RollRoutine() {
    // The spawner belongs to the level, which can go away during a wait, so the reference is
    // tested again after each of its steps. If it is gone the routine ends without changing the
    // stage.
    const engine::Ref<CharactersSpawner> spawner(CharactersSpawner::Current());
    if (!spawner) {
        engine::Debug::error("RollStage: the level has no characters spawner; back to the menu");
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::Menu);
        co_return;
    }
    co_await spawner->SpawnDummies();
    if (!spawner) co_return;
    co_await spawner->RollHunterSlot();
    if (!spawner) co_return;
    co_await spawner->SpawnPropsAndHunter();
    if (!spawner) co_return;
    // A missing hunter or effects spawner skips only the effect; the stage change still follows.
    if (Hunter* hunter = spawner->GetHunter()) {
        if (VFXSpawner* vfx = VFXSpawner::Instance()) {
            co_await vfx->StartVFX(hunter);
        }
    }
    if (GameStagesController* controller = GameStagesController::Instance()) {
        // A player who is a prop hides in HidePlayer; a player who is the hunter waits through
        // HideBot.
        controller->ChangeStage(spawner->PlayerIsProp() ? Stages::HidePlayer : Stages::HideBot);
    }
}

}  // namespace hideaway
