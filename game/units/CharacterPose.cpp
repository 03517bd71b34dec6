/*
 * Computes one matrix per body part from animator parameters and, for a humanoid, the distance
 * really covered. Each late update runs Advance, which rests the bones when nothing is drawn or
 * the animator is off, and otherwise takes the humanoid or the prop branch. The humanoid branch
 * measures speed first, because the walk's phase and stride depend on it, and then layers
 * breathing, walking and punching. The prop branch merges a repeating hop and a single leap into
 * one lift and one stretch. Ages and phases below zero mean that the move is not running.
 */
#include "game/units/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/tools/Presentation.h"
#include "game/units/AnimatorParameters.h"

namespace hideaway {

namespace {

constexpr float RestHeight = 1.8f;  // the humanoid's pivots below are for this height
constexpr float BreathPeriod = 2.6f;
constexpr float StrideLength = 1.5f;  // model units a full walk cycle covers
constexpr float StrideSpeed = 3.0f;   // model units per second of a full-sized stride
constexpr float InPlaceSpeed = 0.6f;  // pace of the legs when asked to walk without moving
constexpr float LegSwing = 32.0f;     // degrees
constexpr float ArmSwing = 26.0f;
constexpr float HopPeriod = 0.42f;
constexpr float JumpDuration = 0.6f;
const glm::mat4 Identity(1.0f);

// An S-curve from 0 to 1 between two edges, which must differ because their distance is a divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Approaches `target` with a time constant of `seconds`, the same at any frame rate.
float Approach(float value, float target, float seconds, float deltaTime) {
    // With 0.12 seconds and a 0.016 second frame, 1 - e^(-0.133) closes about 12.5% of the gap;
    // two frames of 0.008 close the same share.
    return value + (target - value) * (1.0f - std::exp(-deltaTime / seconds));
}

// Applied from right to left: the pivot goes to the origin, the change happens there, and the
// pivot goes back, so a turn or a scale leaves the pivot in place.
glm::mat4 About(const glm::vec3& pivot, const glm::mat4& change) {
    return glm::translate(Identity, pivot) * change * glm::translate(Identity, -pivot);
}

glm::mat4 TurnX(float degrees) {
    return glm::rotate(Identity, glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 TurnY(float degrees) {
    return glm::rotate(Identity, glm::radians(degrees), glm::vec3(0, 1, 0));
}

// The right arm's angle (negative swings it forward) and the chest's turn through one punch, u in 0..1:
// a short wind-up, the thrust reaching full length at the half where the hit lands, a hold, the return.
void PunchCurve(float u, float& arm, float& twist) {
    // At u = 0.3 the wind-up is complete, with arm 25 and twist -12; at 0.5 the thrust has
    // replaced it with -95 and 18, which hold until the return begins at 0.7.
    const float windUp = Smooth(0.0f, 0.3f, u);
    const float thrust = Smooth(0.3f, 0.5f, u);
    const float back = Smooth(0.7f, 1.0f, u);
    arm = (25.0f * windUp * (1.0f - thrust) - 95.0f * thrust) * (1.0f - back);
    twist = (-12.0f * windUp * (1.0f - thrust) + 18.0f * thrust) * (1.0f - back);
}

}  // namespace

const glm::mat4& CharacterPose::BoneDelta(int bone) const {
    return bone >= 0 && bone < BoneCount ? deltas[static_cast<size_t>(bone)] : Identity;
}

bool CharacterPose::IsPosing() const {
    const engine::Animator* a = animator.get();
    return a && a->enabled();
}

void CharacterPose::onEnable() {
    if (!animator) {
        engine::Debug::warning(engine::str("CharacterPose on \"", gameObject().name(),
                                           "\" has no animator; it stays in its rest pose"));
    }
    // Forgets the old position, so that a move made while disabled does not count as walking.
    hasLastPosition = false;
    speed = 0.0f;
    walkWeight = 0.0f;
    punchAge = -1.0f;
    jumpAge = -1.0f;
    hopPhase = -1.0f;
    lift = 0.0f;
    ResetBones();
}

void CharacterPose::lateUpdate() {
    Advance(engine::Time::deltaTime());
}

void CharacterPose::ResetBones() {
    // The flag starts false, so the first call does write the identities; Advance clears it before
    // each computed pose.
    if (bonesAtRest) return;
    deltas.fill(Identity);
    bonesAtRest = true;
}

void CharacterPose::Advance(float deltaTime) {
    // The height scales the humanoid's pivots and ends up as a divisor of the speed, so an
    // unusable value is replaced.
    if (!std::isfinite(height) || height <= 0.0f) height = RestHeight;
    if (!Presentation::Drawn()) {
        // The one-shot moves are taken as a drawn pose would take them, so the animator reads the same.
        if (engine::Animator* a = animator.get(); a && a->enabled())
            a->consumeTrigger(kind == Kind::Humanoid ? AnimatorParameters::Punch
                                                     : AnimatorParameters::JumpOnce);
        ResetBones();
        hasLastPosition = false;
        return;
    }
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    if (!IsPosing()) {
        ResetBones();
        hasLastPosition = false;
        return;
    }
    // Wraps after 2600 seconds to keep the float precise. That is 1000 whole breaths and 6500
    // whole bobs of the prop's marker, so neither wave jumps.
    clock = std::fmod(clock + deltaTime, 1000.0f * BreathPeriod);
    bonesAtRest = false;
    if (kind == Kind::Humanoid) {
        AdvanceHumanoid(deltaTime);
    } else {
        AdvanceProp(deltaTime);
    }
}

void CharacterPose::MeasureSpeed(float deltaTime) {
    const glm::vec3 position = transform().position();
    // Converts world distance to model units: at half scale, 1 world unit counts as 2. The floor
    // avoids a division by zero.
    const float scale = std::max(std::abs(transform().lossyScale().y), 1e-4f);
    float raw = 0.0f;
    if (hasLastPosition && deltaTime > 0.0f) {
        const glm::vec3 step = position - lastPosition;
        const float distance = std::sqrt(step.x * step.x + step.z * step.z) / scale;
        // A jump of more than a body length in one frame is a placement, not a walk.
        raw = distance > 2.0f * height ? 0.0f : distance / deltaTime;
    }
    // A frame without time keeps the old position, so the movement is counted once time runs
    // again.
    if (deltaTime > 0.0f) {
        lastPosition = position;
        hasLastPosition = true;
        speed = Approach(speed, std::min(raw, 12.0f * height), 0.12f, deltaTime);
    }
}

void CharacterPose::AdvanceHumanoid(float deltaTime) {
    // Advance has already made sure through IsPosing that the animator exists.
    engine::Animator& a = *animator;
    MeasureSpeed(deltaTime);

    const float velocityY = a.getFloat(AnimatorParameters::VelocityY);
    const bool walking = std::isfinite(velocityY) && std::abs(velocityY) > 0.01f;
    if (deltaTime > 0.0f) walkWeight = Approach(walkWeight, walking ? 1.0f : 0.0f, 0.12f, deltaTime);
    const float k = height / RestHeight;
    // Scales the pace to the 1.8-unit model: a figure 0.9 tall moving at 1 unit per second steps
    // like a full-sized one at 2.
    const float pace = std::max(speed / k, walking ? InPlaceSpeed : 0.0f);
    walkPhase =
        std::fmod(walkPhase + glm::two_pi<float>() * pace / StrideLength * deltaTime, glm::two_pi<float>());
    // A slow pace of 0.6 gives 0.2, raised to 0.4, so the legs still swing 12.8 degrees;
    // walkWeight fades the stride out on stopping.
    const float stride = walkWeight * std::clamp(pace / StrideSpeed, 0.4f, 1.0f);
    const float swing = std::sin(walkPhase);

    if (a.consumeTrigger(AnimatorParameters::Punch)) punchAge = 0.0f;
    float punchArm = 0.0f;
    float twist = 0.0f;
    float punchWeight = 0.0f;
    if (punchAge >= 0.0f) {
        const float duration = std::isfinite(punchDuration) && punchDuration > 0.05f ? punchDuration : 0.05f;
        PunchCurve(punchAge / duration, punchArm, twist);
        punchWeight = 1.0f;
        punchAge += deltaTime;
        if (punchAge >= duration) punchAge = -1.0f;
    }

    const float breathWave = std::sin(glm::two_pi<float>() * clock / BreathPeriod);
    const float breath = 0.015f * breathWave;
    const float sway = 2.0f * breathWave;
    // Highest when the legs pass each other, where the sine is 0 and the cosine 1 or -1.
    const float bob = 0.035f * k * stride * std::abs(std::cos(walkPhase));
    const glm::mat4 body = glm::translate(Identity, glm::vec3(0.0f, bob, 0.0f));
    const glm::vec3 waist = glm::vec3(0.0f, 1.07f, 0.0f) * k;
    const glm::mat4 turn = About(waist, TurnY(twist));
    const glm::mat4 chestTop = glm::translate(Identity, glm::vec3(0.0f, 0.5f * k * breath, 0.0f));

    const float legL = -LegSwing * stride * swing;
    const float armL = ArmSwing * stride * swing + sway;
    // The weight is 0 or 1, so a punch takes the right arm over from the walk completely.
    const float armR = glm::mix(-ArmSwing * stride * swing + sway, punchArm, punchWeight);

    deltas[Pelvis] = body;
    deltas[Chest] =
        body * turn *
        About(waist,
              glm::scale(Identity, glm::vec3(1.0f + 0.5f * breath, 1.0f + breath, 1.0f + 0.5f * breath)));
    deltas[Head] = body * turn * chestTop;
    // The arm first turns about its shoulder, then follows the chest's breath, twist and bob. The
    // legs leave out the twist, so a punch turns only what is above the waist.
    deltas[ArmL] = body * turn * chestTop * About(glm::vec3(-0.29f, 1.55f, 0.0f) * k, TurnX(armL));
    deltas[ArmR] = body * turn * chestTop * About(glm::vec3(0.29f, 1.55f, 0.0f) * k, TurnX(armR));
    deltas[LegL] = body * About(glm::vec3(-0.1f, 0.86f, 0.0f) * k, TurnX(legL));
    deltas[LegR] = body * About(glm::vec3(0.1f, 0.86f, 0.0f) * k, TurnX(-legL));
}

void CharacterPose::AdvanceProp(float deltaTime) {
    engine::Animator& a = *animator;
    const bool jumping = a.getBool(AnimatorParameters::Jumping);
    if (a.consumeTrigger(AnimatorParameters::JumpOnce)) jumpAge = 0.0f;
    // Starts a hop only when none is running, so a held "Jumping" does not restart it each frame.
    if (jumping && hopPhase < 0.0f) hopPhase = 0.0f;

    float stretch = 0.0f;
    lift = 0.0f;
    if (hopPhase >= 0.0f) {
        const float hopHeight = std::clamp(0.3f * height, 0.08f, 0.35f);
        lift = hopHeight * std::sin(glm::pi<float>() * hopPhase);
        // Take-off squashes the body by 0.18, which fades out by phase 0.18, while the sine
        // stretches it by up to 0.1 in mid-air.
        stretch +=
            0.1f * std::sin(glm::pi<float>() * hopPhase) - 0.18f * std::max(0.0f, 1.0f - hopPhase / 0.18f);
        hopPhase += deltaTime / HopPeriod;
        // A hop under way lands before the prop stands still.
        if (hopPhase >= 1.0f) hopPhase = jumping ? std::fmod(hopPhase, 1.0f) : -1.0f;
    }
    if (jumpAge >= 0.0f) {
        const float u = jumpAge / JumpDuration;
        const float jumpHeight = std::clamp(0.8f * height, 0.3f, 0.9f);
        // The higher of hop and leap counts; their heights do not add up.
        lift = std::max(lift, jumpHeight * std::sin(glm::pi<float>() * u));
        stretch += 0.18f * std::sin(glm::pi<float>() * u) - 0.25f * std::max(0.0f, 1.0f - u / 0.15f);
        jumpAge += deltaTime;
        if (jumpAge >= JumpDuration) jumpAge = -1.0f;
    }
    const float sy = std::clamp(1.0f + stretch, 0.6f, 1.4f);
    // Keeps the volume: a stretch of 1.21 gives a width of 1 / 1.1, and 1.21 / 1.1 / 1.1 = 1.
    const float sxz = 1.0f / std::sqrt(sy);
    deltas[PropBody] =
        glm::translate(Identity, glm::vec3(0.0f, lift, 0.0f)) * glm::scale(Identity, glm::vec3(sxz, sy, sxz));
    const float bob = 0.06f * std::sin(glm::two_pi<float>() * clock * 2.5f);
    // The marker rides on the body's top, so a prop 1 unit high stretched to 1.1 raises it by a
    // further 0.1.
    deltas[PropMarker] = glm::translate(Identity, glm::vec3(0.0f, lift + height * (sy - 1.0f) + bob, 0.0f));
}

}  // namespace hideaway
