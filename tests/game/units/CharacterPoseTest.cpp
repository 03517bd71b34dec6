#include "game/units/CharacterPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "game/tools/Presentation.h"
#include "game/units/AnimatorParameters.h"

namespace hideaway {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A unit root with the pose and, on its "Model" child, the animator, driven frame by frame by hand.
class CharacterPoseTest : public ::testing::Test {
protected:
    CharacterPose& Make(CharacterPose::Kind kind, float height) {
        engine::GameObject& root = engine.createObject("Unit");
        animator = &engine.createObject("Model", &root.transform()).addComponent<engine::Animator>();
        CharacterPose& made = root.addComponent<CharacterPose>();
        made.kind = kind;
        made.height = height;
        made.animator = engine::Ref<engine::Animator>(animator);
        made.punchDuration = 1.0f;
        return made;
    }

    // Where a point of a bone lands with the pose, in the unit's space.
    static glm::vec3 Moved(const CharacterPose& pose, int bone, const glm::vec3& point) {
        return glm::vec3(pose.BoneDelta(bone) * glm::vec4(point, 1.0f));
    }

    // Walks the unit along +Z at `speed` for `seconds` and returns the largest forward reach of the left
    // foot.
    float WalkAndMeasureLeftFoot(CharacterPose& pose, float speed, float seconds) {
        float reach = 0.0f;
        for (float t = 0.0f; t < seconds; t += Frame) {
            Step(pose, speed);
            reach = std::max(reach, Moved(pose, CharacterPose::LegL, LeftFoot).z);
        }
        return reach;
    }

    void Step(CharacterPose& pose, float speed) {
        engine::Transform& t = pose.transform();
        t.setPosition(t.position() + glm::vec3(0.0f, 0.0f, speed * Frame));
        pose.Advance(Frame);
    }

    static constexpr glm::vec3 LeftFoot{-0.1f, 0.0f, 0.0f};
    static constexpr glm::vec3 RightFoot{0.1f, 0.0f, 0.0f};
    static constexpr glm::vec3 RightHand{0.29f, 0.97f, 0.0f};
    static constexpr glm::vec3 LeftHand{-0.29f, 0.97f, 0.0f};

    engine::Engine engine;
    engine::Animator* animator = nullptr;
};

TEST_F(CharacterPoseTest, StandingStillOnlyBreathes) {
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    float chestTop = 0.0f;
    for (int i = 0; i < 120; ++i) {
        pose.Advance(Frame);
        EXPECT_NEAR(glm::length(Moved(pose, CharacterPose::LegL, LeftFoot) - LeftFoot), 0.0f, 1e-5f);
        chestTop = std::max(chestTop, Moved(pose, CharacterPose::Chest, {0.0f, 1.57f, 0.0f}).y);
    }
    EXPECT_GT(chestTop, 1.57f);
    EXPECT_LT(chestTop, 1.6f);
}

TEST_F(CharacterPoseTest, WalkingSwingsTheLegsOppositeAndFasterStridesReachFarther) {
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    animator->setFloat(AnimatorParameters::VelocityY, 1.0f);
    const float slow = WalkAndMeasureLeftFoot(pose, 0.8f, 2.0f);
    const float fast = WalkAndMeasureLeftFoot(pose, 3.5f, 2.0f);
    EXPECT_GT(slow, 0.1f);
    EXPECT_GT(fast, slow * 1.5f);
    EXPECT_NEAR(pose.Speed(), 3.5f, 0.1f);
    for (int i = 0; i < 20; ++i) {
        Step(pose, 3.5f);
        const float left = Moved(pose, CharacterPose::LegL, LeftFoot).z;
        const float right = Moved(pose, CharacterPose::LegR, RightFoot).z;
        EXPECT_NEAR(left, -right, 1e-4f);
        // The arm on the same side swings against its leg.
        EXPECT_LE(left * Moved(pose, CharacterPose::ArmL, LeftHand).z, 1e-4f);
    }

    // Told to stop, the legs come back together even while something still pushes the unit along.
    animator->setFloat(AnimatorParameters::VelocityY, 0.0f);
    for (int i = 0; i < 90; ++i) Step(pose, 3.5f);
    EXPECT_LT(std::abs(Moved(pose, CharacterPose::LegL, LeftFoot).z), 0.01f);
}

TEST_F(CharacterPoseTest, BadParametersAndPlacementsLeaveASoundPose) {
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    pose.Advance(Frame);
    // Put in its spawn place far away: a placement, not a sprint.
    pose.transform().setPosition({40.0f, 0.0f, -30.0f});
    pose.Advance(Frame);
    EXPECT_LT(pose.Speed(), 0.01f);

    animator->setFloat(AnimatorParameters::VelocityY, std::numeric_limits<float>::quiet_NaN());
    pose.Advance(std::numeric_limits<float>::infinity());
    pose.Advance(-1.0f);
    for (int bone = 0; bone < CharacterPose::BoneCount; ++bone) {
        const glm::vec3 p = Moved(pose, bone, {0.1f, 1.0f, 0.1f});
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z)) << bone;
    }
    EXPECT_EQ(pose.BoneDelta(-1), glm::mat4(1.0f));
    EXPECT_EQ(pose.BoneDelta(CharacterPose::BoneCount), glm::mat4(1.0f));
}

TEST_F(CharacterPoseTest, APunchThrustsTheRightArmForwardAtTheHitAndBringsItBack) {
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    pose.punchDuration = 1.0f;
    animator->setTrigger(AnimatorParameters::Punch);
    pose.Advance(Frame);
    EXPECT_FALSE(animator->isTriggerSet(AnimatorParameters::Punch));
    EXPECT_TRUE(pose.IsPunching());
    for (float t = Frame; t < 0.5f; t += Frame) pose.Advance(Frame);
    // Half-way, when the hit lands, the fist is out in front at shoulder height.
    const glm::vec3 fist = Moved(pose, CharacterPose::ArmR, RightHand);
    EXPECT_GT(fist.z, 0.45f);
    EXPECT_GT(fist.y, 1.4f);
    // The other arm only turns with the shoulders; it stays down.
    EXPECT_LT(Moved(pose, CharacterPose::ArmL, LeftHand).y, 1.05f);
    for (float t = 0.0f; t < 0.55f; t += Frame) pose.Advance(Frame);
    EXPECT_FALSE(pose.IsPunching());
    EXPECT_LT(glm::length(Moved(pose, CharacterPose::ArmR, RightHand) - RightHand), 0.05f);
}

// A run that draws nothing leaves every pose at rest, while the animator's one-shot moves are taken as a
// drawn pose takes them; drawn again, the pose moves again.
TEST_F(CharacterPoseTest, PosesNobodyDrawsStayAtRestAndTakeTheirOneShotMoves) {
    EXPECT_TRUE(Presentation::Drawn());
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    Presentation::SetDrawn(false);
    animator->setFloat(AnimatorParameters::VelocityY, 1.0f);
    animator->setTrigger(AnimatorParameters::Punch);
    for (int i = 0; i < 30; ++i) {
        Step(pose, 3.0f);
        for (int bone = 0; bone < CharacterPose::BoneCount; ++bone)
            ASSERT_EQ(pose.BoneDelta(bone), glm::mat4(1.0f)) << bone;
    }
    EXPECT_FALSE(animator->isTriggerSet(AnimatorParameters::Punch));

    Presentation::SetDrawn(true);
    const float reach = WalkAndMeasureLeftFoot(pose, 3.0f, 1.0f);
    EXPECT_GT(reach, 0.1f);
}

TEST_F(CharacterPoseTest, ALimpRagdollIsLeftToThePhysics) {
    CharacterPose& pose = Make(CharacterPose::Kind::Humanoid, 1.8f);
    animator->setTrigger(AnimatorParameters::Punch);
    for (int i = 0; i < 20; ++i) pose.Advance(Frame);
    EXPECT_TRUE(pose.IsPosing());
    animator->setEnabled(false);
    pose.Advance(Frame);
    EXPECT_FALSE(pose.IsPosing());
    for (int bone = 0; bone < CharacterPose::BoneCount; ++bone)
        EXPECT_EQ(pose.BoneDelta(bone), glm::mat4(1.0f));
}

TEST_F(CharacterPoseTest, APropHopsWhileJumpingAndLandsTheHopItIsIn) {
    CharacterPose& pose = Make(CharacterPose::Kind::Prop, 0.8f);
    animator->setBool(AnimatorParameters::Jumping, true);
    float highest = 0.0f;
    int landings = 0;
    bool airborne = false;
    for (float t = 0.0f; t < 1.3f; t += Frame) {
        pose.Advance(Frame);
        highest = std::max(highest, pose.Lift());
        if (airborne && pose.Lift() < 0.02f) ++landings;
        airborne = pose.Lift() >= 0.02f;
        // Squash and stretch keep the volume.
        const glm::mat4& body = pose.BoneDelta(CharacterPose::PropBody);
        EXPECT_NEAR(glm::length(glm::vec3(body[0])) * glm::length(glm::vec3(body[1])) *
                        glm::length(glm::vec3(body[2])),
                    1.0f, 1e-3f);
    }
    EXPECT_GT(highest, 0.15f);
    EXPECT_GE(landings, 2);

    // Stopped in the air, the prop comes down first.
    while (pose.Lift() < 0.1f) pose.Advance(Frame);
    animator->setBool(AnimatorParameters::Jumping, false);
    pose.Advance(Frame);
    EXPECT_TRUE(pose.IsHopping());
    for (int i = 0; i < 30; ++i) pose.Advance(Frame);
    EXPECT_FALSE(pose.IsHopping());
    EXPECT_FLOAT_EQ(pose.Lift(), 0.0f);
}

TEST_F(CharacterPoseTest, JumpOnceLeapsHigherThanAHopOnceAndTheAlarmRidesAlong) {
    CharacterPose& pose = Make(CharacterPose::Kind::Prop, 0.8f);
    animator->setTrigger(AnimatorParameters::JumpOnce);
    float highest = 0.0f;
    float markerAtTop = 0.0f;
    for (float t = 0.0f; t < 0.7f; t += Frame) {
        pose.Advance(Frame);
        if (pose.Lift() > highest) {
            highest = pose.Lift();
            markerAtTop = Moved(pose, CharacterPose::PropMarker, glm::vec3(0.0f)).y;
        }
    }
    EXPECT_GT(highest, 0.5f);
    EXPECT_GT(markerAtTop, highest - 0.1f);
    EXPECT_FALSE(pose.IsJumping());
    EXPECT_FALSE(animator->isTriggerSet(AnimatorParameters::JumpOnce));
    EXPECT_EQ(animator->triggerCount(AnimatorParameters::JumpOnce), 1);
    EXPECT_FLOAT_EQ(pose.Lift(), 0.0f);
}

}  // namespace
}  // namespace hideaway
