/*
 * Checks how the static Profiler splits a frame. Time is booked between beginFrame and endFrame,
 * by add or by a Scope, and lastFrame then holds the result, with Game as whatever the timed
 * categories leave over. The profiler is shared by the whole process, so the fixture resets it on
 * both sides of each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "engine/core/Profiler.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override { Profiler::reset(); }
    void TearDown() override { Profiler::reset(); }
};

TEST_F(ProfilerTest, GameIsTheFrameLessTheTimedCategories) {
    Profiler::beginFrame();
    Profiler::add(ProfileCategory::Physics, 0.004);
    Profiler::add(ProfileCategory::Navigation, 0.001);
    Profiler::add(ProfileCategory::Physics, 0.002);  // a second step in the same frame
    // Real time has to exceed the 7 ms booked above, or nothing would be left for Game.
    std::this_thread::sleep_for(10ms);
    Profiler::endFrame();
    const Profiler::FrameTimes& f = Profiler::lastFrame();
    EXPECT_DOUBLE_EQ(f.ms(ProfileCategory::Physics), 6.0);
    EXPECT_DOUBLE_EQ(f.ms(ProfileCategory::Navigation), 1.0);
    EXPECT_DOUBLE_EQ(f.ms(ProfileCategory::Render), 0.0);
    EXPECT_GE(f.totalMs(), 10.0);
    // 7.0 is the 6 ms of Physics plus the 1 ms of Navigation.
    EXPECT_NEAR(f.ms(ProfileCategory::Game), f.totalMs() - 7.0, 1e-9);
    EXPECT_EQ(f.frames, 1u);

    // The next frame starts from nothing.
    Profiler::beginFrame();
    Profiler::endFrame();
    EXPECT_DOUBLE_EQ(Profiler::lastFrame().ms(ProfileCategory::Physics), 0.0);
    // The category times are cleared between frames, but the frame number goes on counting.
    EXPECT_EQ(Profiler::lastFrame().frames, 2u);
}

TEST_F(ProfilerTest, NestedScopesOfOneCategoryCountOnce) {
    Profiler::beginFrame();
    {
        Profiler::Scope outer(ProfileCategory::Render);
        Profiler::Scope inner(ProfileCategory::Render);
        std::this_thread::sleep_for(5ms);
    }
    Profiler::endFrame();
    const Profiler::FrameTimes& f = Profiler::lastFrame();
    EXPECT_GE(f.ms(ProfileCategory::Render), 5.0);
    // Counting both scopes would book about 10 ms for a 5 ms sleep, which is more than the frame
    // itself.
    EXPECT_LE(f.ms(ProfileCategory::Render), f.totalMs());
    EXPECT_GE(f.ms(ProfileCategory::Game), 0.0);
}

TEST_F(ProfilerTest, BadTimesAndUnbracketedFramesStaySane) {
    // A single NaN or infinity added to a sum would spoil it for good, so such times must be
    // dropped on entry.
    Profiler::add(ProfileCategory::Physics, -1.0);
    Profiler::add(ProfileCategory::Physics, std::numeric_limits<double>::quiet_NaN());
    Profiler::add(ProfileCategory::Navigation, std::numeric_limits<double>::infinity());
    // endFrame without beginFrame: an empty frame, never a negative or enormous one.
    Profiler::endFrame();
    const Profiler::FrameTimes& f = Profiler::lastFrame();
    for (double s : f.seconds) EXPECT_EQ(s, 0.0);
    EXPECT_GE(f.total, 0.0);
    EXPECT_LT(f.total, 0.01);
}

}  // namespace
}  // namespace engine
