#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/CommonWallMask.h"
#include "game/units/InputMethod.h"
#include "game/units/TailsPlayer.h"
#include "game/widgets/FixedJoystick.h"

namespace hideaway {

// The player's tails unit on the joystick: it turns towards the stick and runs, one step per physics step,
// and the announcer tells the player to keep a tail just gained or to grab one just lost.
class TailsPlayerInput final : public InputMethod<TailsPlayer> {
public:
    explicit TailsPlayerInput(TailsPlayer* target);
    ~TailsPlayerInput() override;
    void Cleanup() override;

    bool IsRunning() const;

    CommonWallMask* WallMask() const { return wallMask.get(); }

private:
    engine::Routine MovementRoutine();
    void Step();
    void SetVelocity(float x, float y);

    engine::Ref<FixedJoystick> fixedJoystick;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Rigidbody> body;
    engine::RoutineHandle updateRoutine;
    engine::Subscription tailPicked;
    engine::Subscription tailDropped;
    engine::Ref<CommonWallMask> wallMask;
};

}  // namespace hideaway
