#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticState.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/AreaType.h"
#include "game/units/ControllableUnit.h"

namespace hideaway {

class Dummy;

// A household object that can hide. Level props stand in their level and are only marked and shoved by
// punches; participant props are the disguises of the characters other than the hunter and die when punched.
class Prop : public ControllableUnit<Prop> {
public:
    // The player's own prop has died.
    static inline engine::StaticEvent<> EventPlayerDiedAsProp{engine::withNoOpSubscriber};
    // Any prop has died; raised while it is still alive and active.
    static inline engine::StaticEvent<Prop*> EventPropDied{engine::withNoOpSubscriber};

    static Prop* PlayerProp() { return playerProp().get(); }
    static void SetPlayerProp(Prop* prop) { playerProp() = engine::Ref<Prop>(prop); }

    // Set up by the template (a level prop takes them from its LevelPropInfo at creation).
    engine::Ref<engine::Animator> animator;  // on the visible model, a child
    std::vector<AreaType> areaTypes{AreaType::Any};
    bool isThrowable = true;

    // How much the bot hunter wants this prop as its next target.
    float GetMyWeight() const;
    // Marks the prop as punched; a participant prop dies of it.
    void TakeDamage();
    // Back into the props pool as it was before the round.
    void ResetProp();

    const std::vector<AreaType>& AreaTypes() const { return areaTypes; }
    Dummy* MyDummy() const { return myDummy.get(); }
    void SetMyDummy(Dummy* dummy);
    bool IsStatic() const { return isStatic; }
    void SetIsStatic(bool value) { isStatic = value; }
    bool IsPlayer() const { return isPlayer; }
    void SetIsPlayer(bool value) { isPlayer = value; }
    engine::Animator* Animator() const { return animator.get(); }
    engine::Rigidbody* Rigidbody() const { return rigidbody.get(); }
    bool IsThrowable() const { return isThrowable; }
    bool WasPunched() const { return wasPunched; }
    bool IsDead() const { return isDead; }
    AreaType MyCurrentArea() const { return myCurrentArea; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static engine::Ref<Prop>& playerProp() {
        static engine::Ref<Prop> value;
        static engine::StaticReset reset{[] { value.reset(); }};
        return value;
    }

    void Die();
    void OnHideStageStart();
    void OnSeekStageStart();
    void SetConstraints(uint32_t constraints);

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<Dummy> myDummy;
    AreaType myCurrentArea = AreaType::Any;
    bool wasPunched = false;
    bool isDead = false;
    bool isStatic = true;
    bool isPlayer = false;

    engine::Subscription hideBotStart;
    engine::Subscription hidePlayerStart;
    engine::Subscription seekBotStart;
    engine::Subscription seekPlayerStart;
};

}  // namespace hideaway
