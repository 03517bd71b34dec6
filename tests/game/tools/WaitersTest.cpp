/*
 * Checks the cache of wait instructions and the waiter that rounds durations to a grid before
 * asking for one. The cache is static and shared by the tests, so those that count its entries
 * clear it first. Addresses are compared to show that an instruction is reused, and values to show
 * that it waits the right time. The sorted map is tested at the end on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/tools/Waiters.h"

namespace hideaway {
namespace {

TEST(CashedWaitTest, SameDurationSameInstruction) {
    const auto& a = CashedWait::ForSeconds(0.5f);
    const auto& b = CashedWait::ForSeconds(0.5f);
    const auto& c = CashedWait::ForSeconds(0.6f);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    EXPECT_FLOAT_EQ(c.seconds, 0.6f);
    // Zero and minus zero compare equal although their bits differ, so they have to share one
    // entry.
    EXPECT_EQ(&CashedWait::ForSeconds(0.0f), &CashedWait::ForSeconds(-0.0f));
    EXPECT_EQ(&CashedWait::ForEndOfFrame(), &CashedWait::ForEndOfFrame());
}

// Callers may still hold a reference when the cache is cleared, so clearing must not free or
// change the instruction behind it.
TEST(CashedWaitTest, ClearingKeepsHandedOutInstructionsValid) {
    const auto& before = CashedWait::ForSeconds(1.25f);
    CashedWait::ClearCash();
    EXPECT_EQ(CashedWait::CachedCount(), 0);
    EXPECT_FLOAT_EQ(before.seconds, 1.25f);
    EXPECT_FLOAT_EQ(CashedWait::ForSeconds(1.25f).seconds, 1.25f);
}

// After the grid is made, a waiter of that step finds every duration it snaps to already in the cache.
TEST(CashedWaitTest, APrewarmedGridHoldsEverySnappedDuration) {
    CashedWait::ClearCash();
    CashedWait::PrewarmGrid(0.2f, 10.0f);
    const int made = CashedWait::CachedCount();
    // Ten seconds in steps of 0.2 make 50 entries, and the one for zero makes 51.
    EXPECT_EQ(made, 51);
    DynamicWaiter waiter(0.2f);
    // The values snap both ways: 0.07 goes to 0, 0.31 is 1.55 steps and goes to 0.4, and 10.05 is
    // 50.25 steps and goes to 10, the last entry of the grid.
    for (float seconds : {0.0f, 0.07f, 0.31f, 1.9f, 3.37f, 7.77f, 9.9f, 10.05f})
        waiter.WaitForSeconds(seconds);
    EXPECT_EQ(CashedWait::CachedCount(), made);
    CashedWait::PrewarmGrid(0.0f, 10.0f);  // nonsense steps and ranges make nothing
    CashedWait::PrewarmGrid(0.2f, NAN);
    CashedWait::PrewarmGrid(-1.0f, 5.0f);
    EXPECT_EQ(CashedWait::CachedCount(), made);
}

// A long session asks for ever new durations (random pauses); the cache stops growing at its capacity and
// still answers every request with the duration asked for.
TEST(CashedWaitTest, AFullCacheStopsGrowingAndStillWaitsTheRightTime) {
    CashedWait::ClearCash();
    for (int i = 0; i < 5000; ++i) {
        // The durations run from 0.1 to just under 0.6 and all differ, so 5000 of them go well
        // past the capacity of 2048.
        const float seconds = 0.1f + static_cast<float>(i) * 0.0001f;
        EXPECT_EQ(CashedWait::ForSeconds(seconds).seconds, seconds);
    }
    EXPECT_EQ(CashedWait::CachedCount(), 2048);
    const auto& kept = CashedWait::ForSeconds(0.1f);
    EXPECT_TRUE(CashedWait::IsKept(kept)) << "a duration cached before the cache filled stays";
    EXPECT_EQ(&CashedWait::ForSeconds(0.1f), &kept);
    // 9.75 lies outside the range asked for above, so it cannot have been cached and has to come
    // as a passing instruction.
    const auto& passing = CashedWait::ForSeconds(9.75f);
    EXPECT_FALSE(CashedWait::IsKept(passing));
    EXPECT_EQ(passing.seconds, 9.75f);
    EXPECT_EQ(CashedWait::CachedCount(), 2048);

    // A waiter never files a passing instruction, which would change under it.
    DynamicWaiter waiter(0.5f);
    // 20.2 is 40.4 steps of 0.5, which rounds to 40 steps, or 20 seconds.
    EXPECT_EQ(waiter.WaitForSeconds(20.2f).seconds, 20.0f);
    EXPECT_EQ(waiter.CachedCount(), 0);
    // Two full rounds overwrite every passing slot with 1.0. Had the waiter kept a reference to
    // one, the next request would answer 1 second instead of 20.
    for (int i = 0; i < 2 * CashedWait::PASSING_SLOTS; ++i) CashedWait::ForOnce(1.0f);
    EXPECT_EQ(waiter.WaitForSeconds(20.2f).seconds, 20.0f);
    CashedWait::ClearCash();
}

TEST(CashedWaitTest, APassingWaitIsNeverCachedAndKeepsItsValueForItsTurns) {
    CashedWait::ClearCash();
    const auto& pause = CashedWait::ForOnce(0.731f);
    EXPECT_EQ(pause.seconds, 0.731f);
    EXPECT_FALSE(CashedWait::IsKept(pause));
    // Starts at 1 because pause already holds a slot; the loop uses up the others and stops just
    // before that slot's turn comes again.
    for (int i = 1; i < CashedWait::PASSING_SLOTS; ++i) CashedWait::ForOnce(2.0f);
    EXPECT_EQ(pause.seconds, 0.731f) << "unchanged until every other slot had its turn";
    EXPECT_EQ(CashedWait::CachedCount(), 0);
    EXPECT_TRUE(CashedWait::IsKept(CashedWait::ForSeconds(0.731f)));
    CashedWait::ClearCash();
}

TEST(DynamicWaiterTest, SnapsToTheGridAndReusesWithinHalfAStep) {
    DynamicWaiter waiter(0.2f);
    // 0.93 is 4.65 steps of 0.2 and rounds to 5, so the wait is 1.0. The next two requests lie
    // within half a step (0.1) of that and share it, while 1.11 is 5.55 steps and moves on to 1.2.
    const auto& one = waiter.WaitForSeconds(0.93f);
    EXPECT_NEAR(one.seconds, 1.0f, 1e-6f);
    EXPECT_EQ(&waiter.WaitForSeconds(0.95f), &one);
    EXPECT_EQ(&waiter.WaitForSeconds(1.05f), &one);
    const auto& onePointTwo = waiter.WaitForSeconds(1.11f);
    EXPECT_NEAR(onePointTwo.seconds, 1.2f, 1e-6f);
    EXPECT_NE(&onePointTwo, &one);
    EXPECT_EQ(waiter.CachedCount(), 2);
}

// A duration worked out from a bad distance or speed (not a number, or below zero) asks for no wait. It must
// not be filed in the waiter's grid, where it would answer the requests that come after it.
TEST(DynamicWaiterTest, ANaNOrNegativeRequestWaitsNothingAndLeavesLaterRequestsTheirOwnWait) {
    const float bad[] = {NAN, -NAN, -1.0f, -0.3f, -INFINITY};
    // Each bad value is tried on an empty waiter and on one that already holds 2.0, since a search
    // among filed durations could go wrong where an empty one does not.
    for (const bool warm : {false, true}) {
        for (const float b : bad) {
            SCOPED_TRACE(::testing::Message() << b << (warm ? ", after a first request" : ", first"));
            DynamicWaiter waiter(0.2f);
            if (warm) {
                EXPECT_NEAR(waiter.WaitForSeconds(2.02f).seconds, 2.0f, 1e-6f);
            }
            EXPECT_FLOAT_EQ(waiter.WaitForSeconds(b).seconds, 0.0f);
            EXPECT_NEAR(waiter.WaitForSeconds(0.93f).seconds, 1.0f, 1e-6f);
            EXPECT_NEAR(waiter.WaitForSeconds(0.41f).seconds, 0.4f, 1e-6f);
            EXPECT_NEAR(waiter.WaitForSeconds(3.05f).seconds, 3.0f, 1e-5f);
            EXPECT_FLOAT_EQ(waiter.WaitForSeconds(b).seconds, 0.0f);
            EXPECT_NEAR(waiter.WaitForSeconds(1.05f).seconds, 1.0f, 1e-6f);
            // 1.0, 0.4 and 3.0 are filed, and 1.05 reuses the 1.0; the warm waiter has its 2.0 as
            // well.
            EXPECT_EQ(waiter.CachedCount(), warm ? 4 : 3) << "only the good durations are filed";
        }
    }
}

TEST(DynamicWaiterTest, ExactHalfStepTieReturnsTheCachedRoundedInstruction) {
    DynamicWaiter waiter(1.0f);
    const auto& first = waiter.WaitForSeconds(0.5f);
    EXPECT_FLOAT_EQ(first.seconds, 0.0f);  // ties go to the even integer
    // 0.5 is as near to 1 as to 0, so the reuse must settle the tie the same way as the rounding
    // did.
    EXPECT_EQ(&waiter.WaitForSeconds(0.5f), &first);
    EXPECT_FLOAT_EQ(waiter.WaitForSeconds(1.5f).seconds, 2.0f);
}

TEST(DynamicWaiterTest, CustomRoundingAndANewResolutionEmptyTheCache) {
    DynamicWaiter waiter(0.5f, [](float v) { return std::ceil(v); });
    // The custom function gets the number of steps, not the seconds: 0.1 is 0.2 steps, which ceil
    // lifts to 1, giving 0.5. After the change to a step of 2.0, the same request gives 2.0, so
    // the function is kept.
    EXPECT_FLOAT_EQ(waiter.WaitForSeconds(0.1f).seconds, 0.5f);
    waiter.SetResolutionStep(2.0f);
    EXPECT_EQ(waiter.CachedCount(), 0);
    EXPECT_FLOAT_EQ(waiter.WaitForSeconds(0.1f).seconds, 2.0f);
}

TEST(LowerBoundSortedDictionaryTest, FindLowerBound) {
    LowerBoundSortedDictionary<float, int> map;
    EXPECT_FLOAT_EQ(map.FindLowerBound(5.0f), 0.0f) << "empty: the key type's default";
    map.Add(1.0f, 10);
    map.Add(2.0f, 20);
    map.Add(3.0f, 30);
    // The answer is the key itself or else the nearest one below it, as 2.5 gives 2 and 99 gives
    // 3. Below the smallest key there is nothing, and 0.5 gets that smallest key, 1.
    const struct {
        float key;
        float expected;
    } cases[] = {{2.5f, 2.0f}, {2.0f, 2.0f}, {0.5f, 1.0f}, {3.0f, 3.0f}, {99.0f, 3.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(map.FindLowerBound(c.key), c.expected) << c.key;
    map.Clear();
    // The 1.0 is the answer to the last case of the loop, so reordering the cases changes what is
    // expected here.
    EXPECT_FLOAT_EQ(map.FindLowerBound(7.0f), 1.0f) << "empty again: the previous answer";
}

}  // namespace
}  // namespace hideaway
