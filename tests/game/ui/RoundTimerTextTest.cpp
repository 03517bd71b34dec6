/*
 * Tests the round clock, first its conversion of seconds to text, then the widget that follows a
 * running timer. A timer component hands out a handle, the widget watches that handle, and engine
 * ticks advance both. The widget hides itself when the handle is unknown, stopped or run out, and
 * a new handle takes the place of the old one without stopping it.
 */
#include "game/ui/RoundTimerText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Timer.h"

namespace hideaway {
namespace {

TEST(RoundTimerFormatTest, WholeSecondsAsMinutesAndSeconds) {
    // Fractions are dropped, so 59.9 reads 00:59. Minutes may grow past two digits: 6000 / 60
    // gives 100:00. Negative values and NaN read as zero.
    const std::pair<float, const char*> cases[] = {
        {59.9f, "00:59"}, {65.0f, "01:05"},  {600.0f, "10:00"},  {0.5f, "00:00"},  {30.0f, "00:30"},
        {9.99f, "00:09"}, {3599.f, "59:59"}, {6000.f, "100:00"}, {-3.0f, "00:00"}, {NAN, "00:00"},
    };
    std::string text;
    for (const auto& [seconds, expected] : cases) {
        RoundTimerText::FloatToFormattedString(seconds, text);
        EXPECT_EQ(text, expected) << seconds;
    }
}

class RoundTimerTextTest : public ::testing::Test {
protected:
    RoundTimerTextTest() {
        timer = &engine.createObject("Timer").addComponent<Timer>();
        engine::GameObject& hud = engine::createUIObject("Hud");
        hud.addComponent<engine::Canvas>();
        roundTimer = &RoundTimerText::Create(hud.transform());
    }

    // Hiding switches off both the base object and the text, so both must be on to count as shown.
    bool Shown() const { return roundTimer->baseObject->activeInHierarchy() && roundTimer->text->enabled(); }

    // The texts shown frame after frame, each once, until the timer hides.
    std::vector<std::string> WatchUntilHidden(float frame) {
        // Each text is recorded before the tick, so the very first one is included. Comparing with
        // the last entry is enough to drop repeats, and the limit of 10000 frames ends the loop if
        // the timer never hides.
        std::vector<std::string> shown;
        for (int i = 0; i < 10000 && Shown(); ++i) {
            if (shown.empty() || shown.back() != roundTimer->text->text())
                shown.push_back(roundTimer->text->text());
            engine.tick(frame);
        }
        return shown;
    }

    engine::Engine engine;
    Timer* timer = nullptr;
    RoundTimerText* roundTimer = nullptr;
};

TEST_F(RoundTimerTextTest, ThirtySecondsCountDownToZeroAndThenHide) {
    EXPECT_EQ(RoundTimerText::Current(), roundTimer);
    EXPECT_FALSE(Shown());
    // No frame has been ticked yet, so the first text is the full 00:30.
    roundTimer->StartWatching(timer->StartTimer(30.0f));

    std::vector<std::string> expected;
    // From 30 down to 0 makes 31 texts. At four frames a second none of them can be skipped.
    for (int s = 30; s >= 0; --s)
        expected.push_back(s >= 10 ? "00:" + std::to_string(s) : "00:0" + std::to_string(s));
    EXPECT_EQ(WatchUntilHidden(0.25f), expected);
    EXPECT_FALSE(roundTimer->baseObject->activeSelf());
    EXPECT_FALSE(roundTimer->text->enabled());
    EXPECT_FALSE(roundTimer->IsWatching());
}

TEST_F(RoundTimerTextTest, WatchingAnotherTimerReplacesTheFirstAtOnce) {
    const uint64_t seek = timer->StartTimer(50.0f);
    roundTimer->StartWatching(seek);
    engine.tickFrames(4, 0.25f);
    roundTimer->StartWatching(timer->StartTimer(5.0f));  // counts its first frame at once
    // 5 s less the 0.25 s frame leaves 4.75, which is cut to 4.
    EXPECT_EQ(roundTimer->text->text(), "00:04");
    // 7.5 s is enough to finish the 5 s timer but far from enough for the 50 s one.
    engine.tickFrames(30, 0.25f);
    EXPECT_FALSE(Shown());
    EXPECT_GT((*timer)[seek], 0.0f);  // the first one still runs, unwatched
}

TEST_F(RoundTimerTextTest, UnknownOrStoppedTimersHide) {
    roundTimer->StartWatching(987654);
    EXPECT_FALSE(Shown());

    const uint64_t handle = timer->StartTimer(20.0f);
    roundTimer->StartWatching(handle);
    EXPECT_TRUE(Shown());
    timer->StopTimer(handle);
    // The widget learns that its timer was stopped on the next tick, not inside StopTimer.
    engine.tick(0.25f);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace hideaway
