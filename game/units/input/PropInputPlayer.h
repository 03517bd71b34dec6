#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "game/units/CommonWallMask.h"
#include "game/units/InputMethod.h"
#include "game/units/Prop.h"
#include "game/widgets/FixedJoystick.h"

namespace hideaway {

// The player's prop on the joystick. It runs and hops through the hide stage, facing the stick at once, and
// carves the navigation mesh as it goes so the bots walk around it; from the seek stage on it stands still.
class PropInputPlayer final : public InputMethod<Prop> {
public:
    explicit PropInputPlayer(Prop* target);
    ~PropInputPlayer() override;
    void Cleanup() override;

    // The prop's width: the larger side of a box obstacle, the diameter of a capsule one.
    static float PropSize(const engine::NavMeshObstacle& obstacle);

    bool CanMove() const { return canMove; }
    bool IsRunning() const;
    CommonWallMask* WallMask() const { return wallMask.get(); }

private:
    void HideStagePlayerEventStageStart();
    void SeekStageBotEventStageStart();
    engine::Routine ControlRoutine();
    void Step();
    void SetJumping(bool jumping);

    engine::Ref<FixedJoystick> fixedJoystick;
    bool canMove = false;
    engine::Ref<engine::Transform> targetTransform;
    engine::RoutineHandle updateRoutine;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    float previousMoveThreshold = 0.1f;  // the obstacle's own, given back at cleanup
    engine::Ref<engine::Animator> animator;
    engine::Ref<CommonWallMask> wallMask;

    engine::Subscription seekStageBotStart;
    engine::Subscription hideStagePlayerStart;
};

}  // namespace hideaway
