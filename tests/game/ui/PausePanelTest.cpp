#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameFixture.h"
#include "game/ui/PausePanel.h"

namespace hideaway {
namespace {

class PausePanelTest : public testing::GameFixture {
protected:
    PausePanelTest() { frame(); }
    ~PausePanelTest() override { engine::PlayerPrefs::deleteAll(); }
    PausePanel& panel = PausePanel::Create(nullptr);
    bool Shown() const { return panel.canvas->enabled(); }
};

// The props may move and the hunter not (the hide stage): the pause freezes both and the game's clock, and
// closing gives back exactly those two scales.
TEST_F(PausePanelTest, OpeningFreezesBothTimeScalesAndClosingGivesThemBack) {
    timeManager().SetPropTimeScale(1.0f);
    timeManager().SetHunterTimeScale(0.0f);
    EXPECT_FALSE(Shown());
    panel.Open();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(timeManager().PropTimeScale(), 0.0f);
    EXPECT_EQ(timeManager().HunterTimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    panel.Open();  // a second back press while open is a close, not a second pause; Open itself is idempotent
    panel.Close();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timeManager().PropTimeScale(), 1.0f);
    EXPECT_EQ(timeManager().HunterTimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, TheBackButtonOpensAndClosesIt) {
    engine::Application::notifyBack();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Application::notifyBack();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, LosingFocusOnTheMenuLeavesItClosed) {
    engine::Application::notifyFocus(false);
    EXPECT_FALSE(panel.IsOpen());
    engine::Application::notifyFocus(true);
}

TEST_F(PausePanelTest, VolumesAreStoredWithinZeroToOne) {
    const struct { float asked, stored; } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        panel.SetMusicVolume(c.asked);
        panel.SetEffectsVolume(1.0f - c.stored);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::getFloat(PausePanel::PREF_MUSIC_VOLUME), c.stored);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::getFloat(PausePanel::PREF_EFFECTS_VOLUME), 1.0f - c.stored);
    }
}

}  // namespace
}  // namespace hideaway

namespace hideaway {
namespace {

// A round under way: the window losing its focus pauses it, and the way back to the menu is offered.
TEST_F(PausePanelTest, LosingFocusDuringARoundPausesIt) {
    controller->ChangeStage(Stages::HideBot);
    ASSERT_TRUE(PausePanel::InRound());
    engine::Application::notifyFocus(false);
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(panel.menuButton->gameObject().activeSelf());
    engine::Application::notifyFocus(true);
    EXPECT_TRUE(panel.IsOpen());  // coming back leaves the choice to the player
    panel.Close();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace hideaway
