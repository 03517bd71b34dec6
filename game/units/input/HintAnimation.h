#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/widgets/FixedJoystick.h"

namespace hideaway {

// Moves the hint hand through its drag stroke by the clock of the hand's animation, so a stopped hint also
// stands still.
class HintHandMotion : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> touch;  // the ring under the finger, brighter while it presses

    void lateUpdate() override;
};

// The hand that invites the player to drag: shown when a stage with the player in control starts, gone as
// soon as the stick leaves its dead zone.
class HintAnimation : public engine::Component {
public:
    // Set up by the scene builder; the hand is a child, so that hiding it leaves this component running.
    engine::Ref<engine::Animator> hand;
    engine::Ref<FixedJoystick> fixedJoystick;  // the joystick singleton when not given

    // A hand "Hint Hand" over the joystick area of a canvas.
    static HintAnimation& Create(engine::Transform& canvas);

    void StartHint();
    void StopHint();
    bool IsRunning() const { return isRoutineRunning(animationRoutine); }

    void awake() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Animation();
    void SetHandShown(bool shown);
    FixedJoystick* Joystick() const;

    engine::RoutineHandle animationRoutine;
    engine::Subscription hideStagePlayerStart, seekStagePlayerStart;
    engine::Subscription winStart, tailsWinStart, loseStart, tailsLoseStart, seekStageBotStart;
};

}  // namespace hideaway
