/*
 * Tests the location wheel in two forms: a bare component for the arithmetic of slots and picks,
 * and a fully drawn wheel for layout, motion and labels. A roll is a coroutine that picks its slot
 * before its first wait, so picks can be read at once, while the motion needs ticked frames. The
 * picked index, the final angle of the slots holder and the label under the pointer must all name
 * the same location. Setting forceLocation makes the outcome predictable.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/widgets/Theme.h"
#include "game/widgets/UILocationsRoulette.h"
#include "game/widgets/WheelPointer.h"

namespace hideaway {
namespace {

// Sets the flag only once the whole roll has ended. The coroutine keeps references, not copies, so
// both the wheel and the flag must outlive it.
engine::Routine RollAndMark(UILocationsRoulette& wheel, bool& done) {
    co_await wheel.Roll();
    done = true;
}

float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a > 359.99f ? 0.0f : a;
}

class WheelTest : public ::testing::Test {
protected:
    // One test changes the screen size. The default is restored in the destructor body, which runs
    // before the engine member is destroyed.
    ~WheelTest() override { engine::UIInput::current().setScreenSize(engine::UIInput::DefaultScreenSize); }

    engine::Engine engine;

    UILocationsRoulette& Bare(int locations) {
        auto& wheel = engine.createObject("Bare Wheel").addComponent<UILocationsRoulette>();
        wheel.amountOfLocations = locations;
        return wheel;
    }
    UILocationsRoulette& Drawn(const std::vector<std::string>& names) {
        engine::GameObject& canvas = theme::ScreenCanvas("Canvas", nullptr, 0);
        return UILocationsRoulette::Create(canvas.transform(), names);
    }
    int PickOnce(UILocationsRoulette& wheel) {
        // Nothing ticks the engine here, so repeated calls leave each roll at its first wait and
        // only the pick is tested.
        wheel.startRoutine(wheel.Roll());  // the pick happens before the first wait
        return wheel.LocationIndex();
    }
};

TEST_F(WheelTest, SlotAnglesStepByTheWholeDegreesOfAnEqualShare) {
    struct Case {
        int locations;
        std::vector<int> angles;
    };
    // With seven slots, 360 / 7 = 51.43 becomes a step of 51. The last slot is then at 306, which
    // leaves 54 degrees to the full turn.
    const Case cases[] = {{6, {0, 60, 120, 180, 240, 300}}, {7, {0, 51, 102, 153, 204, 255, 306}}, {1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locations);
        UILocationsRoulette& wheel = Bare(c.locations);
        for (int i = 0; i < c.locations; ++i) EXPECT_EQ(wheel.SlotAngle(i), c.angles[static_cast<size_t>(i)]);
    }
}

TEST_F(WheelTest, ForcedLocationWinsOnlyWhenItIsOnTheWheel) {
    engine::Random::initState(7);
    UILocationsRoulette& wheel = Bare(6);
    wheel.forceLocation = 2;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(PickOnce(wheel), 2);
        EXPECT_FLOAT_EQ(wheel.AngleIncrease(), 120.0f);
    }
    wheel.forceLocation = 6;  // one past the last slot: ignored
    // The fixed seed makes these picks the same on every run. With equal chances, 60 picks would
    // miss some slot only about once in ten thousand seeds, so a missing slot points to the range
    // of the pick.
    std::set<int> picked;
    for (int i = 0; i < 60; ++i) {
        const int slot = PickOnce(wheel);
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, 6);
        picked.insert(slot);
    }
    EXPECT_EQ(picked.size(), 6u);
}

TEST_F(WheelTest, AWheelWithoutLocationsPicksTheFirstSlot) {
    engine::LogCapture log;
    UILocationsRoulette& wheel = Bare(0);
    // No equal share of the turn exists for zero locations, so the fallback is pinned: index 0 and
    // no rotation.
    EXPECT_EQ(PickOnce(wheel), 0);
    EXPECT_FLOAT_EQ(wheel.AngleIncrease(), 0.0f);
}

TEST_F(WheelTest, DefaultTimingsGiveTheHalfSpin) {
    EXPECT_FLOAT_EQ(Bare(6).HalfSpinDuration(), 57.775f);
}

TEST_F(WheelTest, BackgroundCoversTheScreenAndThePanelHidesBelowIt) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 background;
        float hiddenY;
    };
    // The hidden position is the canvas height plus 40, negated: 2340 gives -2380. The half-size
    // phone has the same canvas height as the reference screen and so the same position.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, -1960},
        // A smaller phone: still in canvas units, so the panel clears the screen all the same.
        {{540, 960}, {1080, 1920}, -1960},
        {{1080, 2340}, {1080, 2340}, -2380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        engine::UIInput::current().setScreenSize(c.screen);
        UILocationsRoulette& wheel = Drawn({"Flat", "Shop"});
        EXPECT_FLOAT_EQ(wheel.bgRect->sizeDelta().x, c.background.x);
        EXPECT_FLOAT_EQ(wheel.bgRect->sizeDelta().y, c.background.y);
        EXPECT_FLOAT_EQ(wheel.PopHidePosY(), c.hiddenY);
        EXPECT_FLOAT_EQ(wheel.getComponent<engine::RectTransform>()->anchoredPosition().y, c.hiddenY);
        // Only the wheel is removed, so the next pass draws a new one for its own screen size.
        engine.destroyImmediate(wheel.gameObject());
    }
}

TEST_F(WheelTest, RollComesUpSpinsToThePickedSlotAndGoesDown) {
    const std::vector<std::string> names{"Flat", "Shop", "Cafe", "Ship", "Castle", "Arcade"};
    UILocationsRoulette& wheel = Drawn(names);
    EXPECT_EQ(wheel.amountOfLocations, 6);
    EXPECT_FLOAT_EQ(wheel.popDuration, 0.35f);
    wheel.forceLocation = 1;
    auto* panel = wheel.getComponent<engine::RectTransform>();
    bool done = false;
    wheel.startRoutine(RollAndMark(wheel, done));

    engine.tickFrames(21, 1.0f / 60.0f);  // 0.35 s up
    EXPECT_NEAR(panel->anchoredPosition().y, 0.0f, 1e-3f);
    engine.tickFrames(90, 1.0f / 60.0f);  // half the spin: turning
    // Being more than a degree away from the target shows that the wheel is still turning and did
    // not jump to its slot.
    EXPECT_GT(std::abs(Wrapped(wheel.slotsHolder->localEulerAngles().z) - 60.0f), 1.0f);
    EXPECT_FALSE(done);
    // Together with the frames above this makes 263, about 4.4 seconds. The second roll below
    // finishes within 260, so a few are to spare.
    engine.tickFrames(90 + 33 + 21 + 8, 1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Wrapped(wheel.slotsHolder->localEulerAngles().z), 60.0f, 0.05f);
    EXPECT_NEAR(panel->anchoredPosition().y, wheel.PopHidePosY(), 1e-3f);
    EXPECT_EQ(testing::LabelUnderThePointer(wheel), "SHOP");

    // The next roll turns on from where this one stopped.
    wheel.forceLocation = 4;
    // The second roll writes to the same flag, so a value left from the first would hide a roll
    // that never ends.
    done = false;
    wheel.startRoutine(RollAndMark(wheel, done));
    engine.tickFrames(260, 1.0f / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Wrapped(wheel.slotsHolder->localEulerAngles().z), 240.0f, 0.05f);
    EXPECT_EQ(testing::LabelUnderThePointer(wheel), "CASTLE");
}

// Whatever slot is picked, the location the game goes on to load is the one whose name the player sees
// under the pointer when the wheel stops.
TEST_F(WheelTest, TheLabelUnderThePointerNamesThePickedLocation) {
    const std::vector<std::string> eight{"Flat",   "Shop",   "Cafe", "Ship",
                                         "Castle", "Arcade", "Camp", "Market"};
    const std::vector<std::string> four{"Flat", "Shop", "Cafe", "Ship"};
    const struct {
        const std::vector<std::string>* names;
        int slot;
        float angle;  // the slot's share of the turn
    } cases[] = {
        {&eight, 1, 45.0f}, {&eight, 2, 90.0f}, {&eight, 5, 225.0f}, {&eight, 7, 315.0f},
        {&four, 1, 90.0f},  {&four, 3, 270.0f}, {&eight, 0, 0.0f},
    };
    // Each angle is the slot times the equal share: slot 5 of eight is 5 * 45 = 225, slot 3 of
    // four is 3 * 90 = 270. Labels are drawn in capitals, so the name goes through Upper before it
    // is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.names->size() << " locations, slot " << c.slot);
        UILocationsRoulette& wheel = Drawn(*c.names);
        wheel.forceLocation = c.slot;
        bool done = false;
        wheel.startRoutine(RollAndMark(wheel, done));
        engine.tickFrames(300, 1.0f / 60.0f);
        ASSERT_TRUE(done);
        EXPECT_EQ(wheel.LocationIndex(), c.slot);
        EXPECT_NEAR(Wrapped(wheel.slotsHolder->localEulerAngles().z), c.angle, 0.05f);
        EXPECT_EQ(testing::LabelUnderThePointer(wheel),
                  theme::Upper((*c.names)[static_cast<size_t>(c.slot)]));
        engine.destroyImmediate(wheel.gameObject());
    }
}

TEST_F(WheelTest, ADrawnWheelReplacesTheScenesBareStandIn) {
    // The returned reference is dropped on purpose, since the drawn wheel removes this one. No
    // frame is ticked before the search, so the removal has to be complete when Create returns.
    Bare(3);
    UILocationsRoulette& drawn = Drawn({"Flat"});
    const auto wheels = engine.findObjectsOfType<UILocationsRoulette>(true);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0], &drawn);
}

}  // namespace
}  // namespace hideaway
