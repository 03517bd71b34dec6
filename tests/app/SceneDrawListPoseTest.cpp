/*
 * Checks that SceneDrawList draws a character's parts where its pose puts them, without the pose
 * being written into their transforms. The fixture has the pose on the root, the animator on the
 * model below it and a single arm part below that. Tests set a trigger, step the pose by hand and
 * compare the arm's drawn matrix with its transform's own. The last test uses the same character
 * as the unit that the player's ring follows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/SceneDrawList.h"
#include "engine/core/Engine.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/units/AnimatorParameters.h"
#include "game/units/CharacterPose.h"
#include "game/units/ModelPart.h"

namespace hideaway {
namespace {

// A one-part character whose arm swings forward on a punch, and the player's ring.
class SceneDrawListPoseTest : public ::testing::Test {
protected:
    SceneDrawListPoseTest() {
        engine::GameObject& root = engine.createObject("Hunter");
        // Off the origin and at half scale, so a place worked out without the parents would
        // differ: the arm rests at (2 + 0.145, 0.635, 3).
        root.transform().setPosition({2.0f, 0.0f, 3.0f});
        root.transform().setLocalScale(glm::vec3(0.5f));
        engine::GameObject& model = engine.createObject("Model", &root.transform());
        animator = &model.addComponent<engine::Animator>();
        engine::GameObject& arm = engine.createObject("Arm R", &model.transform());
        arm.transform().setLocalPosition({0.29f, 1.27f, 0.0f});
        part = &arm.addComponent<ModelPart>(GeometryShape::Capsule, glm::vec3(0.14f, 0.6f, 0.14f),
                                            glm::vec3(0.0f), glm::vec3(1.0f));
        // Ties the part to the joint that the punch moves.
        part->bone = CharacterPose::ArmR;
        pose = &root.addComponent<CharacterPose>();
        // The pose sits on the root and the animator one level down, so the link is made by hand.
        pose->animator = engine::Ref<engine::Animator>(animator);
    }

    // Collects a new frame on each call. The reference points into frame.items and holds until the
    // next collect. The search by shape works because the arm is the one capsule in the scene.
    const engine::RenderItem& ArmItem() {
        drawList.collect(frame);
        const auto it = std::find_if(frame.items.begin(), frame.items.end(), [](const engine::RenderItem& i) {
            return i.shape == engine::RenderShape::Capsule;
        });
        EXPECT_NE(it, frame.items.end());
        return *it;
    }

    // The draw list takes the engine in its initialiser, so the engine must be declared first.
    engine::Engine engine;
    SceneDrawList drawList{engine};
    engine::RenderFrame frame;
    engine::Animator* animator = nullptr;
    ModelPart* part = nullptr;
    CharacterPose* pose = nullptr;
};

TEST_F(SceneDrawListPoseTest, APunchingArmIsDrawnOutInFrontWhileItsTransformStaysPut) {
    // Kept from before the punch, to show afterwards that the transform has not moved.
    const glm::vec3 rest = part->transform().position();
    animator->setTrigger(AnimatorParameters::Punch);
    // Thirty steps of a sixtieth make half a second. The pose is advanced directly, without
    // ticking the engine.
    for (int i = 0; i < 30; ++i) pose->Advance(1.0f / 60.0f);
    const engine::RenderItem& item = ArmItem();
    // The hand end of the capsule, half its height below the centre.
    const glm::vec3 hand = glm::vec3(item.world * glm::vec4(0.0f, -0.3f, 0.0f, 1.0f));
    // At rest the hand hangs straight below the shoulder, at the same z. At half scale the hand
    // end is 0.15 from the centre, so 0.2 forward takes more than a swing about the capsule's own
    // centre.
    EXPECT_GT(hand.z, rest.z + 0.2f);
    EXPECT_EQ(part->transform().position(), rest);

    // Limp, the part is drawn exactly where its transform is.
    animator->setEnabled(false);
    pose->Advance(1.0f / 60.0f);
    EXPECT_EQ(ArmItem().world, part->transform().localToWorldMatrix());
}

// The pose a part is drawn with is found once and kept: moving the part to another parent, destroying its
// pose or giving its new parent one must each show in the next frame.
TEST_F(SceneDrawListPoseTest, ThePoseFollowsThePartWhenItIsMovedOrItsPoseComesAndGoes) {
    animator->setTrigger(AnimatorParameters::Punch);
    for (int i = 0; i < 30; ++i) pose->Advance(1.0f / 60.0f);
    // Without this the later checks for equality could pass on an arm that was never posed.
    ASSERT_NE(ArmItem().world, part->transform().localToWorldMatrix()) << "the punch moves the arm";

    engine::GameObject& stand = engine.createObject("Stand");
    stand.transform().setPosition({-4.0f, 0.0f, 0.0f});
    part->transform().setParent(&stand.transform(), true);
    // Compared with the transform as it is now, so the check holds wherever the new parent leaves
    // the part.
    EXPECT_EQ(ArmItem().world, part->transform().localToWorldMatrix()) << "no pose above it now";

    part->transform().setParent(&animator->transform(), true);
    EXPECT_NE(ArmItem().world, part->transform().localToWorldMatrix()) << "back under the punching pose";

    // Taken before the pose is destroyed, since the object can't be reached through it afterwards.
    engine::GameObject& hunter = pose->gameObject();
    engine::destroy(*pose);
    // The tick lets the destruction take effect before the next frame is collected.
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(ArmItem().world, part->transform().localToWorldMatrix()) << "its pose is gone";

    // A new pose starts without an animator or a running punch, so both are given again before it
    // can move the arm.
    auto& fresh = hunter.addComponent<CharacterPose>();
    fresh.animator = engine::Ref<engine::Animator>(animator);
    animator->setTrigger(AnimatorParameters::Punch);
    for (int i = 0; i < 30; ++i) fresh.Advance(1.0f / 60.0f);
    EXPECT_NE(ArmItem().world, part->transform().localToWorldMatrix()) << "a new pose above it moves it";
}

TEST_F(SceneDrawListPoseTest, ThePlayersRingLiesFlatAroundTheUnitOnlyWhileShown) {
    auto& follower = engine.createObject("Circle Follower").addComponent<CirclePlayerFollower>();
    drawList.collect(frame);
    // The number of items without the ring; the loop below takes what comes after them to be the
    // ring.
    const size_t without = frame.items.size();
    follower.StartFollowing(&pose->transform(), 1.0f);
    // Gives the follower a frame to act on the unit it was handed.
    engine.tick(1.0f / 60.0f);
    drawList.collect(frame);
    // Stops here if no ring was added, as the loop would then check nothing.
    ASSERT_GT(frame.items.size(), without);
    const glm::vec3 centre = pose->transform().position();
    for (size_t i = without; i < frame.items.size(); ++i) {
        // The last column of the matrix is the item's place. Distance is measured on the ground
        // plane from the unit, so a ring left at the origin would fail.
        const glm::vec3 at(frame.items[i].world[3]);
        const float radius = glm::length(glm::vec2(at.x - centre.x, at.z - centre.z));
        EXPECT_NEAR(radius, 0.6f, 1e-3f);  // (1 x 0.1 + 0.02) x 5
        EXPECT_NEAR(at.y, centre.y, 0.05f);
    }
    follower.StopFollowing();
    // No tick in between: the ring has to be gone from the very next frame.
    drawList.collect(frame);
    EXPECT_EQ(frame.items.size(), without);
}

}  // namespace
}  // namespace hideaway
