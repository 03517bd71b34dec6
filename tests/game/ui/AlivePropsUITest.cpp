/*
 * Checks the counter of found props on the seek screen, driven by the static stage events and the
 * shared ActivePropsCounter. The start of the player's seek stage takes the number of living props
 * as the total and shows the counter, and each punched prop then raises the first number. A win or
 * a loss hides it and ends the count, and a bot's seek stage leaves it alone.
 */
#include "game/ui/AlivePropsUI.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/HideSeekScreen.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway {
namespace {

// The counter as the seek screen lays it out.
class AlivePropsUITest : public ::testing::Test {
protected:
    AlivePropsUITest() {
        // The tests use the instance without a null check, so it has to exist before any props are
        // spawned.
        ActivePropsCounter::Init();
        seek = &SeekScreen::Create(nullptr);
        counter = seek->AlivePropsCounter();
    }

    void SpawnProps(int n) {
        for (int i = 0; i < n; ++i) ActivePropsCounter::Instance()->AddProp();
    }
    bool Shown() const {
        return counter->alivePropsCounter->enabled() && counter->skullImage->enabled() &&
               counter->skullUnderlay->enabled();
    }
    // Not simply the opposite of Shown: with only some of the three parts enabled both are false,
    // so a half-hidden counter fails either check.
    bool Hidden() const {
        return !counter->alivePropsCounter->enabled() && !counter->skullImage->enabled() &&
               !counter->skullUnderlay->enabled();
    }
    const std::string& Text() const { return counter->alivePropsCounter->text(); }

    engine::Engine engine;
    SeekScreen* seek = nullptr;
    AlivePropsUI* counter = nullptr;
};

TEST_F(AlivePropsUITest, CountsThePropsFoundByThePlayersHunter) {
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(Hidden());
    SpawnProps(5);
    SeekStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "0/5");
    for (int i = 0; i < 3; ++i) ActivePropsCounter::Instance()->RemovePropFromPunch();
    EXPECT_EQ(Text(), "3/5");
    ActivePropsCounter::Instance()->RemovePropFromPunch();
    ActivePropsCounter::Instance()->RemovePropFromPunch();
    EXPECT_EQ(Text(), "5/5");
}

TEST_F(AlivePropsUITest, TheResultOfTheRoundHidesItAndStopsTheCount) {
    for (engine::Event<>* result : {&WinStage::EventStageStart, &LoseStage::EventStageStart}) {
        SpawnProps(5);
        SeekStagePlayer::EventStageStart.raise();
        ActivePropsCounter::Instance()->RemovePropFromPunch();
        result->raise();
        EXPECT_TRUE(Hidden());
        EXPECT_FALSE(counter->IsWatching());
        // Text() returns a reference to the live string, so a copy is needed; a reference would be
        // compared with itself and could never differ.
        const std::string shown = Text();
        ActivePropsCounter::Instance()->RemovePropFromPunch();
        EXPECT_EQ(Text(), shown) << "no count after the round";
        // Removes the props left over from this round, so that the second result event again
        // starts with exactly five.
        while (ActivePropsCounter::Instance()->ActiveProps() > 0)
            ActivePropsCounter::Instance()->RemovePropNormally();
    }
}

TEST_F(AlivePropsUITest, NotShownWhenABotHunts) {
    SpawnProps(5);
    SeekStageBot::EventStageStart.raise();
    // The punch is what tells the resting text from a real count, as a counter that was watching
    // would now read "1/5".
    ActivePropsCounter::Instance()->RemovePropFromPunch();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Text(), "0/5") << "the layout's resting text";
}

TEST_F(AlivePropsUITest, TheTotalIsThePropsAliveWhenTheSeekStarts) {
    struct Case {
        int props;
        int punched;
        const char* text;
    };
    // The last case follows one that ended at "3/3": a start without props shows "0/5" again,
    // neither the old text nor "0/0".
    const Case cases[] = {{7, 2, "2/7"}, {3, 3, "3/3"}, {0, 0, "0/5"}};
    for (const auto& c : cases) {
        while (ActivePropsCounter::Instance()->ActiveProps() > 0)
            ActivePropsCounter::Instance()->RemovePropNormally();
        // Spawning has to come before the stage start, because the total is taken at that moment.
        SpawnProps(c.props);
        SeekStagePlayer::EventStageStart.raise();
        for (int i = 0; i < c.punched; ++i) ActivePropsCounter::Instance()->RemovePropFromPunch();
        EXPECT_EQ(Text(), c.text) << c.props << " props";
    }
}

}  // namespace
}  // namespace hideaway
