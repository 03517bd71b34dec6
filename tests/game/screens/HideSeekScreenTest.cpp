/*
 * Checks the level bar and level numbers of the hide screen's HUD against a level changer that has
 * one win out of three. The fixture stores the progress, creates the changer, raises one win and
 * builds the screen, and each test then starts the show routine and steps frames to watch the bar
 * fill.
 */
#include "game/screens/HideSeekScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/GameFixture.h"
#include "game/TestLevels.h"
#include "game/levels/Level.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/WinStage.h"

namespace hideaway {
namespace {

// Level 7 with one of the three wins towards level 8 made: a third of the bar.
class HideSeekScreenTest : public testing::GameFixture {
protected:
    HideSeekScreenTest() {
        // The preferences are written before the changer is created, so it starts from level 7
        // with three wins to go instead of default progress.
        engine::PlayerPrefs::setInt(LevelChanger::PrefCurrentLevelIndex, 0);
        engine::PlayerPrefs::setInt(LevelChanger::PrefCurrentShownLevel, 7);
        engine::PlayerPrefs::setInt(LevelChanger::PrefWinsRemaining, 3);
        changer =
            &engine.createObject("Level Changer")
                 .addComponent<LevelChanger>(std::vector<LevelTemplate>{testing::EmptyLevelTemplate("a")},
                                             testing::EmptyLevelTemplate("tails"));
        frame();
        WinStage::EventStageStart.raise();  // one win of three towards level 8
        hide = &HideScreen::Create(nullptr);
    }
    float Bar() const { return hide->levelProgressBar->value(); }

    // As a member it is built before the constructor body runs, so the values written there
    // already go to this test's own directory.
    testing::ScopedPrefsDir prefs{"hideaway-hud"};
    LevelChanger* changer = nullptr;
    HideScreen* hide = nullptr;
};

TEST_F(HideSeekScreenTest, TheBarFillsOverOneSecondToTheShareOfWinsAndTheLevelsReadSevenAndEight) {
    ASSERT_FLOAT_EQ(changer->WinsPercentage(), 1.0f / 3.0f);
    EXPECT_FALSE(hide->IsShown()) << "built hidden";
    hide->EnableScreen();
    hide->startRoutine(hide->Show());
    EXPECT_EQ(hide->currentLevelText->text(), "7");
    EXPECT_EQ(hide->nextLevelText->text(), "8");

    std::vector<float> values;
    for (int i = 0; i < 90; ++i) {
        // Sampled before the frame is stepped, so values[i] is the bar after i frames. The last
        // sample comes after 89 frames, about 1.48 seconds, well past the end of the fill.
        values.push_back(Bar());
        frame(1.0f / 60.0f);
    }
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
    // After 29 frames the fill is 29/60 done, and a third of that is about 0.161, within 0.02 of
    // one sixth.
    EXPECT_NEAR(values[29], 1.0f / 6.0f, 0.02f) << "half the share after half a second";
    EXPECT_LT(values[55], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f / 3.0f);
    EXPECT_FALSE(hide->IsFillingProgressBar());
}

TEST_F(HideSeekScreenTest, ShowingAgainRestartsTheFillAndWithoutAnimationTheBarIsSetAtOnce) {
    hide->startRoutine(hide->Show());
    // Twenty frames bring the bar to about 0.11, clearly above the 0.05 limit checked after the
    // second show, so a fill that merely carried on would fail.
    engine.tickFrames(20, 1.0f / 60.0f);
    hide->startRoutine(hide->Show());
    EXPECT_LT(Bar(), 0.05f) << "a new show fills from the start again";
    engine.tickFrames(70, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Bar(), 1.0f / 3.0f);

    // Empties the bar first, so that the third read after the show can only come from the show
    // itself and not from the earlier fill.
    hide->levelProgressBar->setValue(0.0f);
    hide->animateProgressBar = false;
    hide->startRoutine(hide->Show());
    EXPECT_FLOAT_EQ(Bar(), 1.0f / 3.0f);
    EXPECT_FALSE(hide->IsFillingProgressBar());
}

TEST_F(HideSeekScreenTest, WithoutALevelChangerTheHudShowsLevelOneAndAnEmptyBar) {
    // Destroyed at once rather than at the end of a frame, so the show that follows already runs
    // without it. The changer pointer must not be used after this.
    engine.destroyImmediate(changer->gameObject());
    hide->startRoutine(hide->Show());
    engine.tickFrames(70, 1.0f / 60.0f);
    EXPECT_EQ(hide->currentLevelText->text(), "1");
    EXPECT_EQ(hide->nextLevelText->text(), "2");
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
}

}  // namespace
}  // namespace hideaway
