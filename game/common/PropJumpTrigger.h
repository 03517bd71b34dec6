#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace hideaway {

class Hunter;
class Prop;

// The jump alarm of a bot prop when the player hunts: while the hunter stays within the jump radius the prop
// hops every jump delay and shows its alarm marker, so the player can find it.
class PropJumpTrigger : public engine::Component {
public:
    // Set up by the template.
    engine::Ref<Prop> attachedProp;
    engine::Ref<engine::GameObject> jumpAlarm;

    Hunter* EnteredHunter() const { return enteredHunter.get(); }
    bool IsTimerRunning() const { return jumpTimer.valid(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine JumpTimer();
    void RestartTimer();
    void StopTimer();

    engine::Ref<Hunter> enteredHunter;
    engine::Ref<engine::SphereCollider> sphereCollider;
    engine::RoutineHandle jumpTimer;
};

}  // namespace hideaway
