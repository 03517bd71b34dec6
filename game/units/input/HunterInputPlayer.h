#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/units/CommonWallMask.h"
#include "game/units/Hunter.h"
#include "game/units/InputMethod.h"
#include "game/widgets/FixedJoystick.h"

namespace hideaway {

// The player's hunter on the joystick: it waits hidden through the hide stage, then walks and turns towards
// the stick, and punches whenever the finger is lifted.
class HunterInputPlayer final : public InputMethod<Hunter> {
public:
    explicit HunterInputPlayer(Hunter* target);
    ~HunterInputPlayer() override;
    void Cleanup() override;

    // Keeps a stopped walk this far from the mesh edge, so the slide along it starts on the mesh.
    static constexpr float EdgeClearance = 0.01f;

    // The signed turn, in degrees within (-180, 180], from a heading to a target heading.
    static float HeadingDelta(float currentHeading, float targetHeading);
    // Where a straight walk from `from` towards `to` ends on the navigation mesh: edges stop it and it slides
    // along them. Off the mesh the walk is free.
    static glm::vec3 WalkOnMesh(const glm::vec3& from, const glm::vec3& to);

    bool CanMove() const { return canMove; }
    bool IsRunning() const;
    CommonWallMask* WallMask() const { return wallMask.get(); }

private:
    void HideStageBotEventStageStart();
    void SeekStagePlayerEventStageStart();
    engine::Routine ControlRoutine();
    void Step();
    void SetVelocity(float x, float y);

    engine::Ref<FixedJoystick> fixedJoystick;
    bool canMove = true;
    engine::Ref<engine::Transform> targetTransform;
    engine::RoutineHandle updateRoutine;
    engine::Ref<CommonWallMask> wallMask;

    engine::Subscription seekStagePlayerStart;
    engine::Subscription hideStageBotStart;
};

}  // namespace hideaway
