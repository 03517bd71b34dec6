/*
 * Steps countdowns frame by frame and checks the time left, the moment of the callback and the
 * life of the handles. Reading a handle gives the time left while it runs, 0 once it has run out,
 * and -1 after it is stopped or if it is unknown. StartTimer already takes off the current frame's
 * delta, so the tests run a frame first to fix that amount.
 */
#include <vector>

#include "game/GameFixture.h"

namespace hideaway {
namespace {

using Fixture = testing::GameFixture;

TEST_F(Fixture, CountdownWithQuarterSecondFrames) {
    frame(0.25f);
    int completed = 0;
    const uint64_t h = timer->StartTimer(1.0f, [&] { ++completed; });
    EXPECT_FLOAT_EQ((*timer)[h], 0.75f);
    // The start leaves 1 - 0.25 = 0.75, and three frames bring it to 0 without a callback. The
    // fourth frame finds no time left and completes it, once.
    const float expected[] = {0.5f, 0.25f, 0.0f};
    for (float left : expected) {
        frame(0.25f);
        EXPECT_FLOAT_EQ((*timer)[h], left);
        EXPECT_EQ(completed, 0);
    }
    frame(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ((*timer)[h], 0.0f);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ((*timer)[h], 0.0f) << "a completed countdown stays registered";
    timer->StopTimer(h);
    EXPECT_FLOAT_EQ((*timer)[h], -1.0f);
}

// A stage keeps only its latest handle and never stops a countdown that ran out on its own: hide and seek
// leave two such countdowns behind every round. Round after round the table must stay as it is, while the
// handles still kept read as run out and a countdown still running is left alone.
TEST_F(Fixture, RunOutCountdownsDoNotPileUpRoundAfterRound) {
    frame(0.25f);
    const uint64_t longOne = timer->StartTimer(1000.0f);
    int completed = 0;
    uint64_t last = 0;
    const auto playRounds = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            for (int stage = 0; stage < 2; ++stage) {
                // Starting leaves 0.5 - 0.25 = 0.25, the first frame reaches 0 and the second runs
                // the callback.
                last = timer->StartTimer(0.5f, [&] { ++completed; });
                frame(0.25f);
                frame(0.25f);  // the callback runs in the first frame that finds no time left
            }
        }
    };
    playRounds(50);
    // By now 100 countdowns have run out. Another 900 must leave the count unchanged, so old
    // entries have to be dropped along the way.
    const int afterFifty = timer->RegisteredCount();
    playRounds(450);
    EXPECT_EQ(completed, 1000);
    EXPECT_EQ(timer->RegisteredCount(), afterFifty);
    EXPECT_LT(timer->RegisteredCount(), 100);
    EXPECT_FLOAT_EQ((*timer)[last], 0.0f) << "the latest handle still reads as run out";
    // Handles are issued in sequence, so last - 1 is the countdown of the stage before.
    EXPECT_FLOAT_EQ((*timer)[last - 1], 0.0f);
    // The long countdown loses 0.25 at its start and in each of 500 * 2 * 2 = 2000 frames, which
    // leaves 499.75.
    EXPECT_FLOAT_EQ((*timer)[longOne], 1000.0f - 0.25f * 2001.0f) << "a running countdown is never dropped";
    timer->StopTimer(last);
    EXPECT_FLOAT_EQ((*timer)[last], -1.0f);
}

TEST_F(Fixture, ZeroOrNegativeCountdownCompletesInsideStartTimer) {
    // NaN compares false with any number, so it has to count as run out instead of ticking for
    // ever.
    for (float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        bool done = false;
        const uint64_t h = timer->StartTimer(seconds, [&] { done = true; });
        EXPECT_TRUE(done) << seconds;
        EXPECT_NE((*timer)[h], -1.0f);
        timer->StopTimer(h);
        EXPECT_FLOAT_EQ((*timer)[h], -1.0f);
    }
}

TEST_F(Fixture, HandlesAreIssuedOnceEvenFromInsideACallback) {
    std::vector<uint64_t> inner;
    // The outer handle is taken before its callback runs: with outer n the inner ones are n + 1
    // and n + 2, and the next start gets n + 3. The callback adds entries while the outer
    // StartTimer has not yet returned.
    const uint64_t outer = timer->StartTimer(0.0f, [&] {
        inner.push_back(timer->StartTimer(0.0f));
        inner.push_back(timer->StartTimer(5.0f));
    });
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0], outer + 1);
    EXPECT_EQ(inner[1], outer + 2);
    EXPECT_EQ(timer->StartTimer(1.0f), outer + 3);
    EXPECT_EQ(timer->RegisteredCount(), 4);
}

TEST_F(Fixture, StoppedCountdownNeverCallsBackAndUnknownHandlesAreIgnored) {
    frame();
    bool done = false;
    const uint64_t h = timer->StartTimer(0.1f, [&] { done = true; });
    timer->StopTimer(h);
    timer->StopTimer(h);
    timer->StopTimer(987654);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ((*timer)[h], -1.0f);
    EXPECT_FLOAT_EQ((*timer)[987654], -1.0f);
}

TEST_F(Fixture, CallbackMayStopItsOwnCountdown) {
    frame();
    uint64_t h = 0;
    int calls = 0;
    // The callback captures h by reference, because the handle is assigned after the lambda has
    // been made.
    h = timer->StartTimer(0.05f, [&] {
        ++calls;
        timer->StopTimer(h);
    });
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ((*timer)[h], -1.0f);
}

TEST_F(Fixture, CountdownIgnoresUnitScalesButPauseFreezesIt) {
    frame();
    bool done = false;
    const uint64_t h = timer->StartTimer(0.5f, [&] { done = true; });
    timeManager().SetPropTimeScale(0.0f);
    timeManager().SetHunterTimeScale(0.0f);
    frame(0.25f);
    EXPECT_LT((*timer)[h], 0.3f);
    timeManager().PauseGame();
    const float frozen = (*timer)[h];
    // 7.5 s of frames pass during the pause, far more than the time left.
    for (int i = 0; i < 30; ++i) frame(0.25f);
    EXPECT_FLOAT_EQ((*timer)[h], frozen);
    EXPECT_FALSE(done);
    timeManager().UnpauseGame();
    // From under 0.3 the frames leave under 0.05, then 0, then run the callback; the fourth is
    // spare.
    for (int i = 0; i < 4; ++i) frame(0.25f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace hideaway
