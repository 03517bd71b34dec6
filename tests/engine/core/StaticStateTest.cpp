/*
 * Checks that resetStaticStateForTests brings process-wide state back to its starting point, so
 * that one test cannot influence the next. It covers event subscribers, the order in which
 * registered resets run, and the engine's own stores: random numbers, preferences, time and log
 * sinks.
 */
#include "engine/core/StaticState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

StaticEvent<int> quietEvent{withNoOpSubscriber};
StaticEvent<> bareEvent;

TEST(StaticStateTest, AResetForgetsTheHandlersAndKeepsTheNoOpSoRaisingStaysSafe) {
    int heard = 0;
    Subscription held = quietEvent.subscribe([&](int v) { heard += v; });
    quietEvent.subscribeForever([&](int v) { heard += 10 * v; });
    Subscription bare = bareEvent.subscribe([&] { ++heard; });
    // The built-in no-op counts as a subscriber, so two handlers make three.
    ASSERT_EQ(quietEvent.subscriberCount(), 3);

    resetStaticStateForTests();

    EXPECT_EQ(quietEvent.subscriberCount(), 1);
    EXPECT_FALSE(bareEvent.hasSubscribers());
    quietEvent.raise(1);
    bareEvent.raise();
    // The second handler would add ten times the value, so a leftover of either one would show in
    // the sum.
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(held.active());
    held.reset();  // a subscription from before the reset lets go of nothing
    EXPECT_EQ(quietEvent.subscriberCount(), 1);

    // The event works as before afterwards.
    Subscription again = quietEvent.subscribe([&](int v) { heard += v; });
    quietEvent.raise(2);
    EXPECT_EQ(heard, 2);
}

std::vector<std::string> resets;

TEST(StaticStateTest, ResetsRunLatestRegisteredFirstAndAnEndedOwnerIsLeftOut) {
    resets.clear();
    StaticReset first{[] { resets.push_back("first"); }};
    StaticReset second{[] { resets.push_back("second"); }};
    // Taken as a baseline, because other static objects in the process are registered too.
    const int registered = StaticState::registeredCount();
    {
        StaticEvent<> local;
        StaticReset ended{[] { resets.push_back("ended"); }};
        // Two more, since the local event registers a reset of its own beside the explicit one.
        // Both leave the register when the block ends.
        EXPECT_EQ(StaticState::registeredCount(), registered + 2);
    }
    EXPECT_EQ(StaticState::registeredCount(), registered);
    resetStaticStateForTests();
    EXPECT_EQ(resets, (std::vector<std::string>{"second", "first"}));
}

TEST(StaticStateTest, TheEngineStoresStartOverAfterAReset) {
    // The shared random sequence restarts, so a case draws the same numbers whatever ran before it.
    resetStaticStateForTests();
    std::array<int, 4> drawn{};
    for (int& d : drawn) d = Random::range(0, 1000000);
    // Another seed and one more draw disturb the sequence, so only a real restart can give the
    // same four numbers.
    Random::initState(99);
    Random::range(0, 10);
    resetStaticStateForTests();
    std::array<int, 4> again{};
    for (int& d : again) d = Random::range(0, 1000000);
    EXPECT_EQ(again, drawn);

    PlayerPrefs::setInt("coins", 1845);
    Time::setTimeScale(0.0f);
    int lines = 0;
    // The sink holds a reference to a local variable; left in place after the test, it would write
    // to memory that is gone.
    Debug::addSink([&](LogType, std::string_view) { ++lines; });
    Debug::setStderrEnabled(false);

    resetStaticStateForTests();

    EXPECT_FALSE(PlayerPrefs::hasKey("coins"));
    EXPECT_EQ(PlayerPrefs::filePath(), std::filesystem::path());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Debug::stderrEnabled());
    Debug::log("after the reset");
    EXPECT_EQ(lines, 0);
}

}  // namespace
