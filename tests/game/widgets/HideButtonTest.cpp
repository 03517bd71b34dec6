/*
 * Clicks the hide button by its object name and counts how often its static click event is raised.
 * The fixture puts the button on a canvas of its own and subscribes a counter; each simulated
 * click is followed by one tick. The tests cover the shown button, the states that must swallow a
 * click, and the delay after the hide stage starts.
 */
#include "game/widgets/HideButton.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/stages/HideStagePlayer.h"

namespace hideaway {
namespace {

class HideButtonTest : public ::testing::Test {
protected:
    HideButtonTest() {
        engine::GameObject& canvas = engine::createUIObject("Hud");
        canvas.addComponent<engine::CanvasScaler>();
        canvas.addComponent<engine::Canvas>();
        hideButton = &HideButton::Create(canvas.transform());
        clicks = HideButton::EventClick.subscribe([this] { ++clickCount; });
    }

    void Click() {
        input.click("Hide Button");
        engine.tick(Frame);
    }

    static constexpr float Frame = 0.1f;
    engine::Engine engine;
    engine::UIInput& input = engine::UIInput::current();
    HideButton* hideButton = nullptr;
    int clickCount = 0;
    // Declared last, so it is destroyed first, before the counter that its callback writes through
    // the captured pointer.
    engine::Subscription clicks;
};

TEST_F(HideButtonTest, EachClickOnTheShownButtonRaisesOnce) {
    EXPECT_EQ(HideButton::Instance(), hideButton);
    hideButton->Show();
    Click();
    Click();
    EXPECT_EQ(clickCount, 2);
}

TEST_F(HideButtonTest, NoClickWhileHiddenOrNotInteractable) {
    engine::LogCapture log;
    Click();  // hidden from the start
    hideButton->Show();
    hideButton->Button()->getComponent<engine::Button>()->setInteractable(false);
    Click();
    // Made interactable again so that only Hide can account for the last click not being counted.
    hideButton->Button()->getComponent<engine::Button>()->setInteractable(true);
    hideButton->Hide();
    Click();
    EXPECT_EQ(clickCount, 0);
}

TEST_F(HideButtonTest, LightsUpOnlyAfterTheAppearDelayOfTheHideStage) {
    hideButton->Show();
    HideStagePlayer::EventStageStart.raise();
    const auto* image = hideButton->Button()->getComponent<engine::Image>();
    EXPECT_FALSE(image->enabled());
    Click();  // nothing to hit while unlit
    EXPECT_EQ(clickCount, 0);

    // The click above has already ticked one frame, so 5.9 seconds have passed at the first check
    // and 6.3 at the second, one on each side of the delay.
    engine.tickFrames(58, Frame);  // 5.8 of the six seconds
    EXPECT_FALSE(image->enabled());
    engine.tickFrames(4, Frame);
    EXPECT_TRUE(image->enabled());
    Click();
    EXPECT_EQ(clickCount, 1);
}

}  // namespace
}  // namespace hideaway
