#include "game/ui/MainMenuPlayButton.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/GameFixture.h"
#include "game/levels/Level.h"
#include "game/levels/LevelChanger.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/TailsStage.h"
#include "game/ui/Theme.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

LevelTemplate EmptyLevel(std::string id) {
    LevelTemplate t;
    t.id = id;
    t.name = id;
    t.Spawn = [id](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& root = engine::Engine::get().createObject("Level " + id, parent);
        root.addComponent<Level>();
        return root;
    };
    return t;
}

class MainMenuPlayButtonTest : public testing::GameFixture {
protected:
    MainMenuPlayButtonTest() {
        dir = fs::temp_directory_path() / ("hideaway-play-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        engine.createObject("Level Changer")
            .addComponent<LevelChanger>(std::vector<LevelTemplate>{EmptyLevel("a")}, EmptyLevel("tails"));
        frame();

        engine::GameObject& canvas = theme::ScreenCanvas("Menu", nullptr, 30);
        start = &theme::Button("Start Button", canvas.transform(),
                               theme::Box::At({0.5f, 0.2f}, {}, {600, 200}), "PLAY");
        tails = &theme::Button("Tails Button", canvas.transform(),
                               theme::Box::At({0.5f, 0.5f}, {}, {600, 200}), "TAILS");
        canvas.setActive(false);
        play = &canvas.addComponent<MainMenuPlayButton>();
        play->startButton = engine::Ref<engine::Button>(start);
        play->tailsButton = engine::Ref<engine::Button>(tails);
        canvas.setActive(true);
        wheel = LocationsRouletteStage::EventStageStart.subscribe([this] { ++wheels; });
        tailsRounds = TailsStage::EventStageStart.subscribe([this] { ++tailsStarts; });
    }
    ~MainMenuPlayButtonTest() override {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    fs::path dir;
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

    start->setInteractable(false);
    frame();
    EXPECT_FALSE(play->Started()) << "cleared one frame later";
    EXPECT_FALSE(start->interactable());
    EXPECT_FALSE(tails->interactable());
    engine::UIInput::current().click("Start Button");
    frame();
    EXPECT_EQ(wheels, 1) << "an unusable button takes no press";
}

TEST_F(MainMenuPlayButtonTest, TailsLoadsTheTailsLevelWithoutTheWheel) {
    engine::UIInput::current().click("Tails Button");
    engine.tickFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(tailsStarts, 1);
    EXPECT_EQ(wheels, 0);
    EXPECT_FALSE(start->interactable());
}

}  // namespace
}  // namespace hideaway
