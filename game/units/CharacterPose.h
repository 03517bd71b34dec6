#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hideaway {

// The procedural animation of a character or a prop, drawn from its Animator's parameters: a humanoid
// breathes, walks while "Velocity Y" says so (at the pace it really moves) and thrusts its right arm on
// "Punch"; a prop hops while "Jumping" and leaps once on "Jump Once". Only the drawing uses the pose: it
// moves no transform, so colliders, ragdoll bones and everything the game measures stay where they are.
class CharacterPose : public engine::Component {
public:
    enum class Kind { Humanoid, Prop };

    // The humanoid's rigid parts.
    static constexpr int Pelvis = 0;
    static constexpr int Chest = 1;
    static constexpr int Head = 2;
    static constexpr int ArmL = 3;
    static constexpr int ArmR = 4;
    static constexpr int LegL = 5;
    static constexpr int LegR = 6;
    // A prop's body and its alarm marker.
    static constexpr int PropBody = 0;
    static constexpr int PropMarker = 1;
    static constexpr int BoneCount = 7;

    // Set up by the template. The bones' pivots are in this object's space, in which the model stands on
    // its feet at the origin and is `height` tall.
    Kind kind = Kind::Humanoid;
    engine::Ref<engine::Animator> animator;
    float height = 1.8f;
    float punchDuration = 1.0f;  // the whole swing, seconds

    // How a bone is moved from its rest place, in this object's space; identity for unknown bones.
    const glm::mat4& BoneDelta(int bone) const;
    // False while the animator is off: a limp ragdoll lies as the physics leaves it.
    bool IsPosing() const;

    // Advances the clocks by `deltaTime` seconds and recomputes the bones; lateUpdate calls it with the
    // frame's scaled time, after everything has moved. While nothing draws the game (Presentation), the
    // bones stay at rest.
    void Advance(float deltaTime);

    float WalkWeight() const { return walkWeight; }
    float Speed() const { return speed; }  // in the model's own units per second
    bool IsPunching() const { return punchAge >= 0.0f; }
    bool IsJumping() const { return jumpAge >= 0.0f; }
    bool IsHopping() const { return hopPhase >= 0.0f; }
    // Height of the prop's body above its rest place, in this object's units.
    float Lift() const { return lift; }

    void onEnable() override;
    void lateUpdate() override;

private:
    void MeasureSpeed(float deltaTime);
    void AdvanceHumanoid(float deltaTime);
    void AdvanceProp(float deltaTime);
    void ResetBones();

    std::array<glm::mat4, BoneCount> deltas{};
    bool bonesAtRest = false;  // every delta the identity: a pose nobody draws is not reset again each frame
    glm::vec3 lastPosition{0.0f};
    bool hasLastPosition = false;
    float clock = 0.0f;
    float speed = 0.0f;
    float walkWeight = 0.0f;
    float walkPhase = 0.0f;
    float punchAge = -1.0f;  // seconds into the swing; negative when none runs
    float jumpAge = -1.0f;
    float hopPhase = -1.0f;  // 0..1 through the current hop; negative when standing
    float lift = 0.0f;
};

}  // namespace hideaway
