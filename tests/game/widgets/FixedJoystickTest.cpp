/*
 * Exercises the joystick both through the UI input and by calling its pointer methods directly,
 * and compares the raw drag in pixels, the negated direction and the mapped direction with its
 * dead zone. The release flag links one touch to the next: a lift sets it, and a press that finds
 * it still set clears it but skips its own positioning. That is why the loops call
 * ResetReleaseFlag between touches. The later tests cover a forced release, the static events that
 * hide and show the canvas, and a screen of another size.
 */
#include "game/widgets/FixedJoystick.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/UIInput.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/ui/GetExtraSecondsPopup.h"

namespace hideaway {
namespace {

// The default joystick on the reference screen: a 320 pixel base, so the handle reaches 160 pixels.
class FixedJoystickTest : public ::testing::Test {
protected:
    // Compares each axis on its own. The tolerance is small enough to tell the table's -0.00161
    // from zero.
    void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    // A press and a drag through the UI input, as a finger would.
    void PressAndDrag(glm::vec2 press, glm::vec2 to) {
        input.pointerDown(press);
        input.pointerMove(to);
        // One processInput covers both the press and the move, so the checks that follow see the
        // end of the drag.
        input.processInput();
    }

    // Members are initialised in this order, so the engine exists before the input and the
    // joystick are obtained, and it is destroyed after everything declared below it.
    engine::Engine engine;
    engine::UIInput& input = engine::UIInput::current();
    FixedJoystick& joystick = FixedJoystick::Create();
    const glm::vec2 press{540, 400};
};

TEST_F(FixedJoystickTest, MappedDirectionDeadZoneAndClamp) {
    struct Case {
        glm::vec2 offset;  // from the press, pixels
        glm::vec2 raw;
        glm::vec2 mapped;
        bool inDeadZone;
    };
    // The mapped value is the negated direction times its rescaled length, not a unit vector times
    // it. For 33 pixels the direction is 33 / 160 = 0.20625 long and the rescaled length (0.20625
    // - 0.2) / 0.8 = 0.0078125, which gives 0.00161133. For 80 pixels it is 0.5 * 0.375 = 0.1875.
    const Case cases[] = {
        {{20, 0}, {20, 0}, {0, 0}, true},                 // inside the dead zone: no movement
        {{33, 0}, {33, 0}, {-0.00161133f, 0}, false},     // just outside: a mapped length near 0
        {{80, 0}, {80, 0}, {-0.1875f, 0}, false},         // half-way: (0.5 - 0.2) / 0.8 of full length
        {{0, 160}, {0, 160}, {0, -1}, false},             // full length, negated
        {{0, 400}, {0, 160}, {0, -1}, false},             // beyond the ring: clamped to it
        {{-96, -128}, {-96, -128}, {0.6f, 0.8f}, false},  // full length on a diagonal
    };
    // The numbers in the table hold only for these two settings, so a change to either stops the
    // test here.
    ASSERT_FLOAT_EQ(joystick.MaxDistance(), 160.0f);
    ASSERT_FLOAT_EQ(joystick.DeadZone(), 0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        PressAndDrag(press, press + c.offset);
        ExpectVec(joystick.RawDirection(), c.raw);
        // The dead zone does not touch this reading: at 20 pixels it is still -0.125 while the
        // mapped direction is zero.
        ExpectVec(joystick.Direction(), -c.raw / 160.0f);
        ExpectVec(joystick.MappedDirection(), c.mapped);
        EXPECT_EQ(joystick.JoystickInDeadZone(), c.inDeadZone);
        EXPECT_FALSE(joystick.ButtonRealeased());
        ExpectVec(joystick.handleTransform->anchoredPosition(), c.raw);  // one unit is one pixel here

        input.pointerUp(press + c.offset);
        input.processInput();
        ExpectVec(joystick.RawDirection(), {0, 0});
        ExpectVec(joystick.handleTransform->anchoredPosition(), {0, 0});
        EXPECT_TRUE(joystick.JoystickInDeadZone());
        EXPECT_TRUE(joystick.ButtonRealeased());
        joystick.ResetReleaseFlag();
    }
}

TEST_F(FixedJoystickTest, FloatingBaseJumpsToTheFingerAndStartsHidden) {
    ASSERT_TRUE(joystick.floating);
    EXPECT_FALSE(joystick.baseTransform->gameObject().activeSelf());
    PressAndDrag({300, 500}, {300, 600});
    ExpectVec(joystick.baseTransform->screenPosition(), {300, 500});
    ExpectVec(joystick.RawDirection(), {0, 100});
}

TEST_F(FixedJoystickTest, UnclearedReleaseIgnoresThePressButNotTheDrags) {
    // With a fixed base the offsets count from the base and not from the finger, so a press alone
    // already gives a raw direction of 100.
    joystick.floating = false;
    const glm::vec2 base = joystick.baseTransform->screenPosition();
    joystick.OnPointerDown(base + glm::vec2(100, 0));
    ExpectVec(joystick.RawDirection(), {100, 0});
    joystick.OnPointerUp();
    ASSERT_TRUE(joystick.ButtonRealeased());

    joystick.OnPointerDown(base + glm::vec2(100, 0));  // nobody reset the flag: this positioning is skipped
    ExpectVec(joystick.RawDirection(), {0, 0});
    EXPECT_TRUE(joystick.JoystickInDeadZone());
    EXPECT_FALSE(joystick.ButtonRealeased());
    joystick.OnDrag(base + glm::vec2(120, 0));
    ExpectVec(joystick.RawDirection(), {120, 0});
    EXPECT_FALSE(joystick.JoystickInDeadZone());
}

TEST_F(FixedJoystickTest, ForceReleaseActsAsALift) {
    PressAndDrag(press, press + glm::vec2(0, 120));
    joystick.ForceRelease();
    EXPECT_TRUE(joystick.ButtonRealeased());
    EXPECT_TRUE(joystick.JoystickInDeadZone());
    ExpectVec(joystick.MappedDirection(), {0, 0});
    ExpectVec(joystick.handleTransform->anchoredPosition(), {0, 0});
}

TEST_F(FixedJoystickTest, ResultStagesAndTheOfferHideItExtraSecondsShowIt) {
    const engine::Canvas* canvas = joystick.getComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    engine::Event<>* hiders[] = {&WinStage::EventStageStart, &LoseStage::EventStageStart,
                                 &SeekStagePlayer::EventExtraSecondsPopupShowed};
    for (engine::Event<>* hider : hiders) {
        joystick.ResetReleaseFlag();
        PressAndDrag(press, press + glm::vec2(0, 120));
        // The drag above leaves a raw direction of 120 pixels, so the zeros below show that the
        // event itself let go of the stick.
        hider->raise();
        EXPECT_FALSE(canvas->enabled());
        EXPECT_TRUE(joystick.ButtonRealeased());
        EXPECT_TRUE(joystick.JoystickInDeadZone());
        ExpectVec(joystick.RawDirection(), {0, 0});
        input.pointerUp(press);
        input.processInput();

        // While hidden the stick takes no finger at all.
        joystick.ResetReleaseFlag();
        PressAndDrag(press, press + glm::vec2(0, 120));
        ExpectVec(joystick.RawDirection(), {0, 0});
        input.pointerUp(press);
        input.processInput();

        // Showing the canvas again also lets the next event in the list start from a visible
        // stick. The release flag is set once more at this point although it was cleared above, so
        // the next pass has to clear it before pressing.
        GetExtraSecondsPopup::EventApplyExtraSeconds.raise(10.0f);
        EXPECT_TRUE(canvas->enabled());
        EXPECT_TRUE(joystick.ButtonRealeased());
    }
}

// This does not use the fixture, which creates its joystick in a member initialiser, before a test
// body could change the screen size.
TEST(FixedJoystickScaleTest, DistancesAreScreenPixelsOnAnyScreen) {
    engine::Engine engine;
    engine::UIInput::current().setScreenSize({540, 960});
    FixedJoystick& joystick = FixedJoystick::Create();
    EXPECT_FLOAT_EQ(joystick.MaxDistance(), 80.0f);
    joystick.OnPointerDown({200, 200});
    joystick.OnDrag({200, 240});
    // The drag is 40 of 80 pixels, so the direction is 0.5 long and the mapped value is 0.5 *
    // 0.375 = 0.1875, negated as on the reference screen.
    EXPECT_NEAR(joystick.MappedDirection().y, -0.5f * (0.5f - 0.2f) / 0.8f, 1e-5f);
    // The handle's position is in canvas units, two per pixel here.
    EXPECT_NEAR(joystick.handleTransform->anchoredPosition().y, 80.0f, 1e-4f);
}

}  // namespace
}  // namespace hideaway
