/*
 * Checks that a press in the menu starts one stage and no more: the start button leads to the
 * roulette stage, the tails button straight to the tails stage. The fixture builds a level changer
 * and a canvas with both buttons and counts the start events of the two stages. Tests call the
 * handlers directly to reach the guard flag, or click by name to go through the buttons'
 * interactable state as well.
 */
#include "game/ui/MainMenuPlayButton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/GameFixture.h"
#include "game/TestLevels.h"
#include "game/levels/Level.h"
#include "game/progression/LevelChanger.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/TailsStage.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

class MainMenuPlayButtonTest : public testing::GameFixture {
protected:
    MainMenuPlayButtonTest() {
        engine.createObject("Level Changer")
            .addComponent<LevelChanger>(std::vector<LevelTemplate>{testing::EmptyLevelTemplate("a")},
                                        testing::EmptyLevelTemplate("tails"));
        frame();

        engine::GameObject& canvas = theme::ScreenCanvas("Menu", nullptr, 30);
        start = &theme::Button("Start Button", canvas.transform(),
                               theme::Box::At({0.5f, 0.2f}, {}, {600, 200}), "PLAY");
        tails = &theme::Button("Tails Button", canvas.transform(),
                               theme::Box::At({0.5f, 0.5f}, {}, {600, 200}), "TAILS");
        // The canvas is off while the component is added and given its buttons, so it becomes
        // active only with both references in place.
        canvas.setActive(false);
        play = &canvas.addComponent<MainMenuPlayButton>();
        play->startButton = engine::Ref<engine::Button>(start);
        play->tailsButton = engine::Ref<engine::Button>(tails);
        canvas.setActive(true);
        wheel = LocationsRouletteStage::EventStageStart.subscribe([this] { ++wheels; });
        tailsRounds = TailsStage::EventStageStart.subscribe([this] { ++tailsStarts; });
    }
    testing::ScopedPrefsDir prefs{"hideaway-play"};
    engine::Button* start = nullptr;
    engine::Button* tails = nullptr;
    MainMenuPlayButton* play = nullptr;
    int wheels = 0;
    int tailsStarts = 0;
    engine::Subscription wheel, tailsRounds;
};

TEST_F(MainMenuPlayButtonTest, AStartGoesToTheWheelOnceAndLeavesTheButtonsOffUntilTheMenuShowsAgain) {
    play->OnClick();
    EXPECT_TRUE(play->Started());
    // Even with the buttons back on within the same frame, the guard holds.
    start->setInteractable(true);
    play->OnClick();
    play->OnTailsClick();
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(tailsStarts, 0);

    // Takes back the forced enabling above, so the checks after the frame show that clearing the
    // flag does not switch the buttons on again.
    start->setInteractable(false);
    frame();
    EXPECT_FALSE(play->Started()) << "cleared one frame later";
    EXPECT_FALSE(start->interactable());
    EXPECT_FALSE(tails->interactable());
    // Unlike a direct OnClick call, this press passes through the button, which refuses it
    // although the guard flag is already cleared.
    engine::UIInput::current().click("Start Button");
    frame();
    EXPECT_EQ(wheels, 1) << "an unusable button takes no press";
}

TEST_F(MainMenuPlayButtonTest, TailsLoadsTheTailsLevelWithoutTheWheel) {
    engine::UIInput::current().click("Tails Button");
    // The tails level has to load before its stage starts, so the event is checked only after ten
    // frames.
    engine.tickFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(tailsStarts, 1);
    EXPECT_EQ(wheels, 0);
    EXPECT_FALSE(start->interactable());
}

}  // namespace
}  // namespace hideaway
