/*
 * Checks an animator's parameters, triggers, playback clock and removal from its scene. Parameters
 * are addressed by hashed names, and the fixture builds its ids with the same hash the animator
 * offers. Each fixture test gets a new engine with one animator, and playback moves on only when
 * the test ticks that engine.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

TEST(AnimatorHash, IsStableFnv1aAndTellsTheCharacterParametersApart) {
    // Known FNV-1a values: ids must not change between builds or saved data would stop matching.
    static_assert(Animator::hash("") == static_cast<int>(2166136261u));
    // Checked while compiling, so the hash must stay usable in constant expressions. The value is
    // above the largest int, so the id is negative.
    static_assert(Animator::hash("a") == static_cast<int>(0xe40c292cu));
    const int ids[] = {Animator::hash("Velocity X"), Animator::hash("Velocity Y"),
                       Animator::hash("Punch"),      Animator::hash("Jumping"),
                       Animator::hash("Jump Once"),  Animator::hash("Stun Idle")};
    // Compares each pair once, 15 for the six names.
    for (size_t i = 0; i < std::size(ids); ++i) {
        for (size_t j = i + 1; j < std::size(ids); ++j) EXPECT_NE(ids[i], ids[j]);
    }
}

class AnimatorTest : public ::testing::Test {
protected:
    // Must be declared before the animator, which is created from it during member initialisation
    // and stays owned by it.
    Engine engine;
    Animator& animator = engine.createObject("Model").addComponent<Animator>();
    const int speed = Animator::hash("Velocity Y");
    const int jumping = Animator::hash("Jumping");
    const int punch = Animator::hash("Punch");
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndUnknownOnesReadAsDefaults) {
    EXPECT_EQ(animator.getFloat(speed), 0.0f);
    EXPECT_FALSE(animator.getBool(jumping));
    // The two reads above must not have created the parameter.
    EXPECT_FALSE(animator.hasParameter(speed));

    animator.setFloat(speed, 0.75f);
    animator.setBool(jumping, true);
    EXPECT_EQ(animator.getFloat(speed), 0.75f);
    EXPECT_TRUE(animator.getBool(jumping));
    animator.setBool(jumping, false);
    EXPECT_FALSE(animator.getBool(jumping));
    // Read as another type, a parameter gives that type's default.
    EXPECT_FALSE(animator.getBool(speed));
    EXPECT_EQ(animator.getFloat(jumping), 0.0f);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilConsumedOrReset) {
    animator.setTrigger(punch);
    EXPECT_TRUE(animator.isTriggerSet(punch));
    engine.tickFrames(3);
    EXPECT_TRUE(animator.isTriggerSet(punch));
    EXPECT_TRUE(animator.consumeTrigger(punch));
    // The first consume clears the trigger, so one set can be acted on only once.
    EXPECT_FALSE(animator.consumeTrigger(punch));

    animator.setTrigger(punch);
    animator.resetTrigger(punch);
    EXPECT_FALSE(animator.isTriggerSet(punch));
    // Counts how often the trigger was set; consuming and resetting don't lower it.
    EXPECT_EQ(animator.triggerCount(punch), 2);
}

TEST_F(AnimatorTest, PlaysOnlyWhileEnabledAndActive) {
    engine.tickFrames(4, 0.25f);
    EXPECT_EQ(animator.playedFrames(), 4);
    // Four ticks of 0.25 seconds.
    EXPECT_FLOAT_EQ(animator.playbackTime(), 1.0f);

    animator.setEnabled(false);
    engine.tickFrames(2, 0.25f);
    EXPECT_EQ(animator.playedFrames(), 4);

    animator.setEnabled(true);
    animator.gameObject().setActive(false);
    engine.tickFrames(2, 0.25f);
    EXPECT_EQ(animator.playedFrames(), 4);

    animator.gameObject().setActive(true);
    engine.tick(0.25f);
    EXPECT_EQ(animator.playedFrames(), 5);
}

TEST_F(AnimatorTest, ADestroyedAnimatorLeavesItsSceneModule) {
    AnimatorWorld& world = engine.activeScene().module<AnimatorWorld>();
    EXPECT_EQ(world.animatorCount(), 1);
    engine.destroy(animator.gameObject());
    // The count is read after a tick, so the test doesn't require removal to happen inside
    // destroy() itself.
    engine.tick(0.1f);
    EXPECT_EQ(world.animatorCount(), 0);
    engine.tick(0.1f);  // nothing dangling is advanced
}

}  // namespace
}  // namespace engine
