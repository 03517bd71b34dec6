#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/TailController.h"
#include "game/units/ControllableUnit.h"
#include "game/units/TailsVFXSpawner.h"

namespace hideaway {

// A character of the tails mode. Half of them carry a tail; one without a tail takes it by touching its
// carrier, and the robbed carrier goes limp, is thrown back and lies stunned for a while.
class TailsPlayer : public ControllableUnit<TailsPlayer> {
public:
    // The name labels follow the first two; the round's name list the third.
    static inline engine::Event<TailsPlayer*> EventAttachText{engine::withNoOpSubscriber};
    static inline engine::Event<TailsPlayer*> EventDetachText{engine::withNoOpSubscriber};
    static inline engine::Event<TailsPlayer*> EventTailStatusChanged{engine::withNoOpSubscriber};

    // Set up by the template.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<hideaway::TailController> tailController;
    engine::Ref<TailsVFXSpawner> vfxSpawner;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollBodies;  // the first takes the knock-back
    engine::Ref<engine::Rigidbody> ownBody;
    engine::Ref<engine::Transform> hips;
    float forceAmount = 60.0f;

    // Without a tail: the carrier it chases. With a tail: the nearest unit without one.
    TailsPlayer* NearestPlayer() const { return nearestPlayer.get(); }
    engine::Animator* Animator() const { return animator.get(); }
    engine::NavMeshAgent* Agent() const { return agent.get(); }
    glm::vec3 Position() const { return transform().position(); }
    bool HasTail() const;
    // False while stunned.
    bool IsActive() const { return isActive; }
    bool IsStunned() const { return isRoutineRunning(stunRoutine); }
    hideaway::TailController* TailController() const { return tailController.get(); }
    engine::Transform* Hips() const { return hips.get(); }
    TailsVFXSpawner* VFXSpawner() const { return vfxSpawner.get(); }
    engine::Rigidbody* OwnBody() const { return ownBody.get(); }
    bool IsRagdoll() const { return isRagdoll; }
    const std::string& MyName() const { return myName; }
    void SetMyName(std::string name) { myName = std::move(name); }

    // The round's starting team, without tail events.
    void SetTeam(bool withTail);
    // A theft: the tail is picked or dropped with its events, then the name list hears of it.
    void UpdateTailStatus(bool status);
    void StartStunRoutine(float duration);
    void RefreshTarget(std::span<TailsPlayer* const> targetsList);
    void RefreshEnemy(std::span<TailsPlayer* const> enemiesList);
    // The player's unit takes the player's name, a bot one from the names pool.
    void AttachText(bool player);
    void DetachText();
    // Stands a stunned unit up and leaves it idle, nameless and with its tail controller on.
    void ResetBeforePooling();
    void SetRagdoll(bool ragdoll);

    // Among the entries whose tail state equals withTail, the nearest to origin; the earlier one on a tie.
    static TailsPlayer* FindNearestPlayer(const glm::vec3& origin, std::span<TailsPlayer* const> players,
                                          bool withTail);

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Stun(float duration);
    void Fall();
    void GetUp();
    void RestoreRagdollPose();

    struct RestPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    engine::Ref<TailsPlayer> nearestPlayer;
    engine::RoutineHandle stunRoutine;
    bool isActive = true;
    bool isRagdoll = false;
    std::string myName = "YOU";
    std::vector<RestPose> restPoses;  // of ragdollBodies, taken at creation
};

}  // namespace hideaway
