/*
 * Tests how level progress is counted, stored and turned into a spawned level. Each test starts a
 * LevelChanger through the fixture, drives it with stage changes or direct load calls, and then
 * reads its getters, the stored preferences and the current Level. Winning stages lower the number
 * of wins still needed, and the last one advances the index and the shown number. Stored keys are
 * read at start-up, so tests that need particular progress write them before calling Start. Level
 * loads are given two frames before their outcome is checked.
 */
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/GameFixture.h"
#include "game/TestLevels.h"
#include "game/levels/Level.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {
namespace {

class LevelChangerTest : public testing::GameFixture {
protected:
    LevelChangerTest() {}
    // Builds templates named "0" to levelCount - 1 plus a separate "tails" one, then runs a frame
    // so the changer has started before it is used. Preferences set after this call come too late
    // to shape the starting state.
    LevelChanger& Start(int levelCount = 3) {
        std::vector<LevelTemplate> levels;
        for (int i = 0; i < levelCount; ++i) levels.push_back(testing::EmptyLevelTemplate(std::to_string(i)));
        changer = &engine.createObject("Level Changer")
                       .addComponent<LevelChanger>(levels, testing::EmptyLevelTemplate("tails"));
        frame();
        return *changer;
    }

    // The level object is named "Level " plus its template's name, so template "0" reads as "Level
    // 0". With no level the result is "none", which fails a comparison instead of dereferencing
    // null.
    std::string CurrentLevelName() const {
        return Level::Current() ? Level::Current()->gameObject().name() : std::string("none");
    }

    // A won round in the progress level, back to the menu as the result screen does it.
    void WinRound() {
        // The win is counted on this stage change, so it must come before ChangeLevel, which then
        // either resets the same level or spawns the newly unlocked one.
        controller->ChangeStage(Stages::Win);
        changer->ChangeLevel(Stages::Menu);
        frame();
        frame();
    }

    testing::ScopedPrefsDir prefs{"hideaway-levels"};
    // Set anew by each Start. The looping tests destroy the component it points to, so it must not
    // be used again until the next Start.
    LevelChanger* changer = nullptr;
};

TEST_F(LevelChangerTest, FirstStartWritesTheKeysSpawnsTheFirstLevelAndEntersTheMenu) {
    int menus = 0;
    // Subscribed before Start because the menu stage is entered during it.
    auto s = MenuStage::EventStageStart.subscribe([&] { ++menus; });
    Start();
    EXPECT_EQ(engine::PlayerPrefs::getInt("CurrentLevelIndex", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::getInt("CurrentShownLevel", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::getInt("WinsRemaining", -1), 3);
    EXPECT_EQ(CurrentLevelName(), "Level 0");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
}

TEST_F(LevelChangerTest, ThreeWinsUnlockTheNextLevel) {
    Start();
    const Level* first = Level::Current();
    WinRound();
    // The fraction is wins gained out of three: one win leaves two, so (3 - 2) / 3.
    EXPECT_FLOAT_EQ(changer->WinsPercentage(), 1.0f / 3.0f);
    EXPECT_EQ(Level::Current(), first) << "the same level comes back, reset";
    WinRound();
    EXPECT_FLOAT_EQ(changer->WinsPercentage(), 2.0f / 3.0f);
    // The third win is not played through WinRound, so the state between the unlock and the level
    // load can be checked.
    controller->ChangeStage(Stages::Win);
    EXPECT_EQ(changer->CurrentIndex(), 1);
    EXPECT_EQ(changer->CurrentShownLevel(), 2);
    EXPECT_EQ(changer->WinsRemaining(), 3);
    // The counter is already back at 3 for the next level, which by the usual fraction would read
    // 0, yet the bar must still show full here.
    EXPECT_FLOAT_EQ(changer->WinsPercentage(), 1.0f);
    changer->ChangeLevel(Stages::Menu);
    frame();
    frame();
    EXPECT_EQ(CurrentLevelName(), "Level 1");
    EXPECT_EQ(engine::PlayerPrefs::getInt("CurrentLevelIndex"), 1);
    EXPECT_EQ(engine::PlayerPrefs::getInt("CurrentShownLevel"), 2);
}

TEST_F(LevelChangerTest, TheLastLevelWrapsWhileTheShownNumberCountsOn) {
    engine::PlayerPrefs::setInt("CurrentLevelIndex", 1);
    engine::PlayerPrefs::setInt("CurrentShownLevel", 2);
    // One win left, so a single win unlocks: index 1 is the last of two levels and wraps to 0,
    // while the shown number goes from 2 to 3.
    engine::PlayerPrefs::setInt("WinsRemaining", 1);
    Start(2);
    controller->ChangeStage(Stages::Win);
    EXPECT_EQ(changer->CurrentIndex(), 0);
    EXPECT_EQ(changer->CurrentShownLevel(), 3);
}

// Stored progress outside what the game can have written is brought back to the nearest value it can: an
// index into the three levels, and one to three wins still needed, so the progress bar never reads past full
// or below empty. Values that no version of the game writes are reported.
TEST_F(LevelChangerTest, StoredProgressOutsideItsRangeIsClamped) {
    // Too high values are clamped silently: index 7 becomes 2 and wins 9 become 3. Those below
    // range also give one warning per key, hence two for -1 and -1. INT_MIN would overflow in 3 -
    // wins if it were not clamped first.
    const struct {
        int index, wins, expectedIndex, expectedWins;
        float barFill;
        int warnings;
    } cases[] = {
        {7, 9, 2, 3, 0.0f, 0},
        {2, 2, 2, 2, 1.0f / 3.0f, 0},
        {-4, 1, 0, 1, 2.0f / 3.0f, 1},
        {0, 3, 0, 3, 0.0f, 0},
        {0, 4, 0, 3, 0.0f, 0},
        {0, 0, 0, 1, 2.0f / 3.0f, 1},
        {1, -1, 1, 1, 2.0f / 3.0f, 1},
        {1, -50, 1, 1, 2.0f / 3.0f, 1},
        {-1, -1, 0, 1, 2.0f / 3.0f, 2},
        {0, INT_MIN, 0, 1, 2.0f / 3.0f, 1},
        {INT_MAX, INT_MAX, 2, 3, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored index " << c.index << ", wins " << c.wins);
        engine::PlayerPrefs::setInt("CurrentLevelIndex", c.index);
        engine::PlayerPrefs::setInt("WinsRemaining", c.wins);
        // Opened before Start, since the warnings come from reading the stored keys.
        engine::LogCapture capture;
        Start(3);
        EXPECT_EQ(changer->CurrentIndex(), c.expectedIndex);
        EXPECT_EQ(changer->WinsRemaining(), c.expectedWins);
        EXPECT_FLOAT_EQ(changer->WinsPercentage(), c.barFill);
        EXPECT_EQ(capture.count(engine::LogType::Warning), c.warnings);
        EXPECT_EQ(CurrentLevelName(), "Level " + std::to_string(c.expectedIndex));
        // Each pass starts its own changer, so the old one is removed, and a frame run, before the
        // next pass writes its keys.
        engine.destroy(changer->gameObject());
        frame();
    }
}

TEST_F(LevelChangerTest, AStoredShownLevelOutOfRangeIsBroughtBackAndCountsOnSafely) {
    // The shown number is kept from 1 to 1000000000, and here a value beyond either end is warned
    // about. At the upper limit an unlock leaves it unchanged, so the count cannot overflow.
    const struct {
        int stored, expected, afterUnlock, warnings;
    } cases[] = {
        {1, 1, 2, 0},
        {57, 57, 58, 0},
        {0, 1, 2, 1},
        {-3, 1, 2, 1},
        {INT_MIN, 1, 2, 1},
        {1000000000, 1000000000, 1000000000, 0},
        {INT_MAX, 1000000000, 1000000000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored shown level " << c.stored);
        engine::PlayerPrefs::setInt("CurrentLevelIndex", 0);
        engine::PlayerPrefs::setInt("WinsRemaining", 1);
        engine::PlayerPrefs::setInt("CurrentShownLevel", c.stored);
        engine::LogCapture capture;
        Start(3);
        EXPECT_EQ(changer->CurrentShownLevel(), c.expected);
        EXPECT_EQ(capture.count(engine::LogType::Warning), c.warnings);
        controller->ChangeStage(Stages::Win);  // the last win needed unlocks the next level
        EXPECT_EQ(changer->CurrentShownLevel(), c.afterUnlock);
        // The unlock is stored on the win itself, before any level is loaded.
        EXPECT_EQ(engine::PlayerPrefs::getInt("CurrentShownLevel"), c.afterUnlock);
        engine.destroy(changer->gameObject());
        frame();
    }
}

TEST_F(LevelChangerTest, WonTailsRoundsCountAndLostRoundsDoNot) {
    Start();
    controller->ChangeStage(Stages::Lose);
    EXPECT_EQ(changer->WinsRemaining(), 3);
    controller->ChangeStage(Stages::TailsWin);
    EXPECT_EQ(changer->WinsRemaining(), 2);
}

TEST_F(LevelChangerTest, WheelLocationIsPlayedThenTheMenuGetsTheProgressLevelAnew) {
    Start();
    // Loads by zero-based index without touching the stage or the stored progress, which is why
    // the menu afterwards returns to level 0.
    changer->ForceLoadWithoutStageStart(2);
    frame();
    frame();
    EXPECT_EQ(CurrentLevelName(), "Level 2");
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu) << "no stage change";
    changer->ChangeLevel(Stages::Menu);
    frame();
    frame();
    EXPECT_EQ(CurrentLevelName(), "Level 0");
    EXPECT_EQ(engine.findObjectsOfType<Level>().size(), 1u) << "the replaced levels are gone";
}

TEST_F(LevelChangerTest, TailsLevelThenTheProgressLevelIsSpawnedAnew) {
    int tails = 0;
    auto s = TailsStage::EventStageStart.subscribe([&] { ++tails; });
    Start();
    changer->LoadTailsLevel();
    frame();
    frame();
    EXPECT_EQ(CurrentLevelName(), "Level tails");
    EXPECT_EQ(tails, 1);
    changer->ChangeLevel(Stages::Menu);
    frame();
    frame();
    EXPECT_EQ(CurrentLevelName(), "Level 0");
}

TEST_F(LevelChangerTest, StartWithoutTheWheelResetsTheMenuLevelAndRolls) {
    int rolls = 0;
    auto s = RollStage::EventStageStart.subscribe([&] { ++rolls; });
    Start();
    // Kept to compare addresses: the same pointer afterwards shows that the level was reset in
    // place, not spawned again.
    const Level* menuLevel = Level::Current();
    changer->ChangeLevel(Stages::Roll);
    frame();
    frame();
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(Level::Current(), menuLevel);
}

TEST_F(LevelChangerTest, LoadingALevelThatDoesNotExistIsReportedAndSkipped) {
    Start();
    engine::LogCapture capture;
    // Three levels give indices 0 to 2, so 12 matches none and must log exactly one error, even
    // after two more frames.
    changer->ForceLoadWithoutStageStart(12);
    frame();
    frame();
    EXPECT_EQ(capture.count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace hideaway
