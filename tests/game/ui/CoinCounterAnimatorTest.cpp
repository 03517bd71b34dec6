/*
 * Drives a coin animator through an engine ticked in 1/60 s steps and checks that the wallet ends
 * up with the whole reward and that each burst reports its end as expected. The fixture subscribes
 * to both sides: the animator's end event raises a counter, and the wallet's update event fills a
 * set of distinct amounts. A test launches a burst, runs simulated seconds, then compares balance
 * and counter. Later tests cut the flight short, or start it with an inactive animator or an
 * extreme reward.
 */
#include "game/ui/CoinCounterAnimator.h"

#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/economy/Money.h"

namespace hideaway {
namespace {

class CoinCounterAnimatorTest : public ::testing::Test {
protected:
    // Engine, holder and animator already exist here, because member initialisers run before the
    // body. Preferences are cleared before the wallet is set up, and several tests then rely on a
    // starting balance of exactly zero.
    CoinCounterAnimatorTest() {
        engine::PlayerPrefs::deleteAll();
        Money::Init();
        ended = animator.EventAnimationEnded.subscribe([this] { ++endings; });
        updates = Money::EventMoneyUpdate.subscribe([this](int amount) { shown.insert(amount); });
    }

    // Runs whole frames until their sum reaches the asked time, so it can overshoot by up to a
    // frame: 0.45 s takes about 27 ticks.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) engine.tick(Frame);
    }
    float Balance() const { return Money::Instance()->RawBalance(); }

    static constexpr float Frame = 1.0f / 60.0f;
    // The order of these members matters: the engine creates the holder, and the holder creates
    // the animator.
    engine::Engine engine;
    engine::GameObject& holder = engine.createObject("Coins");
    CoinCounterAnimator& animator = holder.addComponent<CoinCounterAnimator>();
    int endings = 0;
    std::set<int> shown;
    // Declared after the members their callbacks write to, so they are destroyed before endings
    // and shown.
    engine::Subscription ended, updates;
};

TEST_F(CoinCounterAnimatorTest, EachLandingCoinCreditsItsShareAndTheEndComesWithTheLastCoin) {
    struct Case {
        const char* label;
        float reward;
        int coins;  // one per 50 coins of reward, plus one
    };
    // 250 / 50 is 5 and 251 / 50 truncates to 5, so both fly 5 + 1 = 6 coins; 49 and 0 truncate to
    // 0 and still fly one.
    const Case cases[] = {{"250 in six", 250.0f, 6},
                          {"251 in six", 251.0f, 6},
                          {"nothing in one", 0.0f, 1},
                          {"49 in one", 49.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The wallet still holds the previous case's reward. It is emptied before the counters are
        // reset, so an update raised by the withdrawal is not taken for part of the burst.
        Money::Instance()->SubtractMoney(Balance());
        endings = 0;
        shown.clear();
        EXPECT_EQ(animator.CoinCount(c.reward), c.coins);
        animator.AnimateCoins(c.reward);
        EXPECT_EQ(animator.CoinsInFlight(), c.coins);
        EXPECT_EQ(Balance(), 0.0f) << "nothing lands at once";
        // Watch the coins land: the end event may not come while one is still in the air.
        int landedAtEnd = -1;
        // The initial -1 keeps an end event that never came from passing as zero coins in flight.
        auto watch = animator.EventAnimationEnded.subscribe([&] { landedAtEnd = animator.CoinsInFlight(); });
        Run(3.0f);
        EXPECT_EQ(endings, 1);
        EXPECT_EQ(landedAtEnd, 0);
        EXPECT_NEAR(Balance(), c.reward, 1e-3f);
        if (c.coins > 1) {
            EXPECT_GE(shown.size(), 3u) << "the counter must visibly count, not jump";
        }
        EXPECT_EQ(animator.RunningBursts(), 0);
    }
}

TEST_F(CoinCounterAnimatorTest, CoinsThatAllLandTogetherEndWithoutPulses) {
    // With each minimum equal to its maximum, all coins need 0.2 + 0.3 = 0.5 s: none has landed at
    // 0.45 s, all have at 0.55 s.
    animator.minCircleFlyTime = animator.maxCircleFlyTime = 0.2f;
    animator.minLineFlyTime = animator.maxLineFlyTime = 0.3f;
    animator.AnimateCoins(300.0f);
    Run(0.45f);
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_EQ(endings, 0);
    Run(0.1f);
    EXPECT_FLOAT_EQ(Balance(), 300.0f);
    EXPECT_EQ(endings, 1);
}

TEST_F(CoinCounterAnimatorTest, OverlappingBurstsEachEndOnce) {
    animator.AnimateCoins(100.0f);
    Run(0.3f);
    animator.AnimateCoins(40.0f);
    Run(2.0f);
    EXPECT_EQ(endings, 2);
    EXPECT_FLOAT_EQ(Balance(), 140.0f);
}

// One way to interrupt a burst. Deactivating still raises the end event once, while destroying
// credits the money without raising it.
struct CutShort {
    const char* how;
    bool destroy;
    int endings;
};

class CoinBurstCutShortTest : public CoinCounterAnimatorTest,
                              public ::testing::WithParamInterface<CutShort> {};

TEST_P(CoinBurstCutShortTest, WhatWasOwedIsCreditedAtOnce) {
    animator.AnimateCoins(300.0f);
    Run(0.3f);
    // Some of the reward must still be owed here, or the interruption would prove nothing.
    ASSERT_LT(Balance(), 300.0f);
    if (GetParam().destroy) {
        // From here on the holder and animator references dangle, so the rest of the test reads
        // only the wallet and the counter.
        engine.destroyImmediate(holder);
    } else {
        holder.setActive(false);
    }
    EXPECT_FLOAT_EQ(Balance(), 300.0f);
    EXPECT_EQ(endings, GetParam().endings);
    Run(1.5f);
    EXPECT_FLOAT_EQ(Balance(), 300.0f) << "nothing is credited twice";
    EXPECT_EQ(endings, GetParam().endings);
}

// The label becomes part of the test's name, so it may hold only letters and digits, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(Ways, CoinBurstCutShortTest,
                         ::testing::Values(CutShort{"Deactivated", false, 1}, CutShort{"Destroyed", true, 0}),
                         [](const auto& info) { return std::string(info.param.how); });

// A burst flies at most 40 coins however large the reward; the coins for the largest one are made when the
// animator wakes, so no big reward late in a session adds objects to the scene.
TEST_F(CoinCounterAnimatorTest, TheLargestBurstFliesCoinsMadeWhenTheAnimatorWoke) {
    EXPECT_EQ(animator.CoinCount(1.0e12f), 40);
    EXPECT_EQ(animator.CoinCount(std::numeric_limits<float>::max()), 40) << "beyond any integer's range";
    EXPECT_EQ(animator.CoinCount(std::numeric_limits<float>::infinity()), 40);
    // 5000 / 50 + 1 would be 101 coins, so this reward reaches the limit of 40. The object count
    // is taken before the launch and must match both in mid-flight and after landing.
    const size_t objects = engine.objects().size();
    animator.AnimateCoins(5000.0f);
    EXPECT_EQ(animator.CoinsInFlight(), 40);
    Run(0.2f);
    EXPECT_EQ(engine.objects().size(), objects);
    Run(3.0f);
    EXPECT_FLOAT_EQ(Balance(), 5000.0f);
    EXPECT_EQ(engine.objects().size(), objects);
}

TEST_F(CoinCounterAnimatorTest, AnInactiveAnimatorCreditsAtOnceAndEnds) {
    holder.setActive(false);
    engine::LogCapture capture;
    animator.AnimateCoins(75.0f);
    EXPECT_FLOAT_EQ(Balance(), 75.0f);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(capture.count(engine::LogType::Error), 0);
}

TEST_F(CoinCounterAnimatorTest, ARewardThatIsNoNumberCreditsNothingAndEnds) {
    engine::LogCapture capture;
    animator.AnimateCoins(std::numeric_limits<float>::quiet_NaN());
    // The end comes inside the call, before any tick; the run that follows shows that no credit
    // arrives late.
    EXPECT_EQ(endings, 1);
    Run(1.5f);
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_EQ(capture.countContaining("cannot fly"), 1);
}

}  // namespace
}  // namespace hideaway
