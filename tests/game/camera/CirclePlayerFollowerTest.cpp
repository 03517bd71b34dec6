/*
 * Checks the ring that marks a followed character on the ground. The follower owns one ring
 * object, which starts hidden, appears on StartFollowing, tracks the target as frames tick, and
 * hides when following stops or the target is destroyed.
 */
#include "game/camera/CirclePlayerFollower.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace hideaway {
namespace {

class CirclePlayerFollowerTest : public ::testing::Test {
protected:
    // Counts by object name over the whole engine, so a second ring made by a repeated
    // StartFollowing would be noticed.
    int Rings() const {
        int count = 0;
        for (const auto& object : engine.objects()) count += object->name() == "Player Circle" ? 1 : 0;
        return count;
    }

    engine::Engine engine;
    CirclePlayerFollower& follower =
        engine.createObject("Circle Follower").addComponent<CirclePlayerFollower>();
    engine::Transform& first = engine.createObject("First").transform();
    engine::Transform& second = engine.createObject("Second").transform();
};

TEST_F(CirclePlayerFollowerTest, RingSitsUnderTheTargetEveryFrame) {
    ASSERT_NE(follower.circle.get(), nullptr);
    EXPECT_FALSE(follower.circle->activeSelf());
    follower.StartFollowing(&first, 2.0f);
    EXPECT_TRUE(follower.circle->activeSelf());
    // Both sizes tested fit 0.1 times the size plus 0.02: 2.0 gives 0.22 here, and 0.6 gives 0.08
    // in the next test.
    EXPECT_FLOAT_EQ(follower.circle->transform().localScale().x, 0.22f);
    EXPECT_FLOAT_EQ(follower.circle->transform().localScale().z, 0.22f);

    first.setPosition({4, 1, -2});
    engine.tick(1.0f / 60.0f);
    const glm::vec3 at = follower.circle->transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    // The ring floats 0.01 above the target's own height of 1.
    EXPECT_FLOAT_EQ(at.y, 1.01f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
}

TEST_F(CirclePlayerFollowerTest, FollowingAgainSwitchesTheOneRing) {
    follower.StartFollowing(&first, 1.0f);
    follower.StartFollowing(&second, 0.6f);
    second.setPosition({-3, 0, 3});
    // The old target moves too, so a ring still tied to it would show x = 9 instead of -3.
    first.setPosition({9, 0, 9});
    engine.tickFrames(2);
    EXPECT_EQ(Rings(), 1);
    EXPECT_EQ(follower.Target(), &second);
    EXPECT_FLOAT_EQ(follower.circle->transform().position().x, -3.0f);
    EXPECT_FLOAT_EQ(follower.circle->transform().localScale().y, 0.08f);
}

TEST_F(CirclePlayerFollowerTest, StoppingOrLosingTheTargetHidesTheRing) {
    follower.StartFollowing(&first, 1.0f);
    follower.StopFollowing();
    EXPECT_FALSE(follower.IsFollowing());
    EXPECT_FALSE(follower.circle->activeSelf());

    follower.StartFollowing(&second, 1.0f);
    engine.destroy(second.gameObject());
    // Nobody calls StopFollowing here: the follower has to notice the lost target by itself while
    // these frames run.
    engine.tickFrames(2);
    EXPECT_FALSE(follower.IsFollowing());
    EXPECT_FALSE(follower.circle->activeSelf());
}

}  // namespace
}  // namespace hideaway
