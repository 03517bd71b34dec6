#include "game/units/input/HintAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
    engine.tickFrames(3);
    EXPECT_FALSE(HandShown());

    SeekStagePlayer::EventStageStart.raise();
    EXPECT_TRUE(hint->IsRunning());
    EXPECT_TRUE(hint->hand->enabled());
    EXPECT_TRUE(HandShown());
}

}  // namespace
}  // namespace hideaway
