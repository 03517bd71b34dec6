#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The flat ring under the unit the player controls.
class CirclePlayerFollower : public SceneSingleton<CirclePlayerFollower> {
public:
    static constexpr float PlaneScaleCoefficient = 0.1f;
    static constexpr float GroundOffset = 0.01f;
    static constexpr float BorderWidth = 0.02f;

    // Set up by the scene builder; a bare "Player Circle" object is made when none is given.
    engine::Ref<engine::GameObject> circle;

    // Moves the one ring to a new target; `size` is the unit's width.
    void StartFollowing(engine::Transform* target, float size);
    void StopFollowing();
    bool IsFollowing() const { return isRoutineRunning(followRoutine); }
    engine::Transform* Target() const { return target.get(); }

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Follow();
    void PlaceRing();

    engine::Ref<engine::Transform> target;
    engine::RoutineHandle followRoutine;
};

}  // namespace hideaway
