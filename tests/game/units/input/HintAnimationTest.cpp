/*
 * Tests the animated hand that shows the player how to use the joystick. The start events of the
 * player's hide and seek stages begin it; the bot's seek stage, or a drag out of the stick's dead
 * zone, ends it. The fixture puts the hint on a canvas beside a joystick, and the tests raise the
 * static stage events directly and then look at the hand and the running flag.
 */
#include "game/units/input/HintAnimation.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"

namespace hideaway {
namespace {

class HintAnimationTest : public ::testing::Test {
protected:
    HintAnimationTest() {
        engine::GameObject& hud = engine::createUIObject("Hud");
        hud.addComponent<engine::Canvas>();
        hint = &HintAnimation::Create(hud.transform());
    }

    bool HandShown() const { return hint->hand->gameObject().activeSelf(); }

    engine::Engine engine;
    // Declared after the engine on purpose: members are constructed in this order, so the engine
    // is already there when the joystick is created.
    FixedJoystick& joystick = FixedJoystick::Create();
    HintAnimation* hint = nullptr;
};

TEST_F(HintAnimationTest, ShownUntilTheStickLeavesTheDeadZone) {
    EXPECT_FALSE(HandShown());
    HideStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(HandShown());
    joystick.OnPointerDown({540, 400});
    joystick.OnDrag({545, 400});  // still inside the dead zone
    engine.tickFrames(10);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(hint->IsRunning());

    // The pointer is now 200 below the point where it was pressed, against 5 to the side before,
    // so the stick leaves its dead zone.
    joystick.OnDrag({540, 200});
    engine.tickFrames(1);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hint->IsRunning());
}

TEST_F(HintAnimationTest, TheBotsSeekStageStopsItAndTheNextRoundPlaysItAgain) {
    HideStagePlayer::EventStageStart.raise();
    SeekStageBot::EventStageStart.raise();
    EXPECT_FALSE(hint->IsRunning());
    EXPECT_FALSE(hint->hand->enabled());
    EXPECT_FALSE(HandShown());
    // A few frames more would reveal a hint that had only been hidden and brought its hand back on
    // the next update.
    engine.tickFrames(3);
    EXPECT_FALSE(HandShown());

    SeekStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(hint->IsRunning());
    EXPECT_TRUE(hint->hand->enabled());
    EXPECT_TRUE(HandShown());
}

TEST_F(HintAnimationTest, TheHandDragsAcrossTheStickAndLeavesTheTouchToIt) {
    // Above the joystick, as in the game.
    auto* hud = hint->transform().parent()->gameObject().getComponent<engine::Canvas>();
    // With the hint's canvas sorted on top, a touch on the hand would meet the hint first. If it
    // lay underneath, the joystick would win the raycast below for that reason alone and the check
    // would prove nothing.
    hud->setOverrideSorting(true);
    hud->setSortingOrder(20);
    HideStagePlayer::EventStageStart.raise();
    auto* handRect = hint->hand->gameObject().getComponent<engine::RectTransform>();
    float left = 0.0f, right = 0.0f;
    // The 150 frames are 2.5 s of animation. Both extremes start at 0, so the range measured
    // includes the anchor itself: a hand moving only between 200 and 350 would count as 350 wide.
    for (int i = 0; i < 150; ++i) {
        engine.tick(1.0f / 60.0f);
        left = std::min(left, handRect->anchoredPosition().x);
        right = std::max(right, handRect->anchoredPosition().x);
    }
    EXPECT_GT(right - left, 300.0f) << "a drag from side to side";

    engine::Transform* icon = hint->hand->transform().find("Hint Hand Icon");
    ASSERT_NE(icon, nullptr);
    const glm::vec2 onHand = icon->gameObject().getComponent<engine::RectTransform>()->screenRect().center();
    const engine::Graphic* hit = engine::UIInput::current().raycast(onHand);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), "Joystick Area") << "the hint takes no touches";

    SeekStageBot::EventStageStart.raise();
    // Read after the stop and not before it, as the test asks only that the hand stays where the
    // stop left it.
    const glm::vec2 stopped = handRect->anchoredPosition();
    engine.tickFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(handRect->anchoredPosition(), stopped) << "a stopped hint stands still";
}

}  // namespace
}  // namespace hideaway
