#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/ControllableUnit.h"

namespace hideaway {

// The human-looking character of one participant: stands in the circle with its name before a round and comes
// back as a falling ragdoll where its prop was punched.
class Dummy : public ControllableUnit<Dummy> {
public:
    // The name labels follow these.
    static inline engine::StaticEvent<Dummy*> EventAttachText{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<Dummy*> EventDetachText{engine::withNoOpSubscriber};

    // Set up by the template.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> animated;  // root of the animated model
    engine::Ref<engine::Transform> ragdoll;   // a separate limp copy, used when newRagdoll is false
    // True when the animated model's own parts carry the bodies and go limp themselves.
    bool newRagdoll = true;
    std::vector<engine::Ref<engine::Rigidbody>> allRigidbodies;

    const std::string& MyName() const { return myName; }
    void SetMyName(std::string name) { myName = std::move(name); }

    // The player's dummy gets the player's name, a bot's dummy a name from the names pool.
    void AttachText(bool playerDummy);
    // Gives the name back to the names pool; MyName keeps it.
    void DetachText();
    void StartRagdoll();
    // Back to the animated pose and into the dummy and hunter pool.
    void ReturnToPool();

    // Whether the bones are limp now (or the separate ragdoll is shown).
    bool IsRagdoll() const { return isRagdoll; }

    // World poses from source's children onto destination's, matched by child index; a level whose child
    // counts differ is skipped with everything below it.
    static void CopyTransformData(const engine::Transform& source, engine::Transform& destination);

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine GoLimpAfterAFrame();
    void SetBonesKinematic(bool kinematic);

    struct RestPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::string myName = "YOU";
    std::vector<RestPose> restPoses;  // of allRigidbodies, taken at creation
    engine::RoutineHandle limpRoutine;
    bool isRagdoll = false;
};

}  // namespace hideaway
