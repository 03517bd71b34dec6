/*
 * Checks how a safe zone turns the screen's safe area into the anchors of its panel, one axis at a
 * time. The area comes either from the simulated device set on the application or straight from a
 * call to ApplySafeArea. The last tests cover wrapping the children of an existing screen and
 * looking up simulated devices by name.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/widgets/SafeZone.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

class SafeZoneTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& canvas = theme::ScreenCanvas("Screen", nullptr, 1);

    SafeZone& Zone(bool conformX, bool conformY) {
        engine::GameObject& panel = engine::createStretchedUIObject("Panel", &canvas.transform());
        // The panel stays inactive until both flags are set, so the zone never becomes active with
        // only one of them chosen. The tests read the anchors without ticking a frame, so the area
        // must have been applied by the time this returns.
        panel.setActive(false);
        auto& zone = panel.addComponent<SafeZone>();
        zone.conformX = conformX;
        zone.conformY = conformY;
        panel.setActive(true);
        return zone;
    }
    // Anchors are fractions of the parent, so 0 and 1 mean its full extent whatever the screen
    // size.
    static glm::vec2 Min(SafeZone& z) { return z.getComponent<engine::RectTransform>()->anchorMin(); }
    static glm::vec2 Max(SafeZone& z) { return z.getComponent<engine::RectTransform>()->anchorMax(); }
};

TEST_F(SafeZoneTest, TheWholeScreenGivesTheWholeParent) {
    engine::UIInput::current().setScreenSize({1080.0f, 1920.0f});
    SafeZone& zone = Zone(true, true);
    EXPECT_EQ(Min(zone), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Max(zone), glm::vec2(1.0f, 1.0f));
}

// A phone 1125 x 2436 pixels upright with 132 pixels of notch at the top and 102 of home bar at the bottom.
TEST_F(SafeZoneTest, ANotchMovesTheTopEdgeOnlyWhenTheZoneConformsVertically) {
    engine::UIInput::current().setScreenSize({1125.0f, 2436.0f});
    engine::Application::setSimulatedSafeArea(FindSimulatedDevice("iPhoneX")->portrait);
    const struct {
        // Heights count from the bottom: 102 / 2436 is about 0.042 and 2304 / 2436 about 0.946.
        // Without vertical conforming the zone keeps the full 0 to 1.
        bool conformY;
        float bottom, top;
    } cases[] = {{true, 102.0f / 2436.0f, (2436.0f - 132.0f) / 2436.0f}, {false, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conformY ? "conforming" : "not conforming vertically");
        SafeZone& zone = Zone(true, c.conformY);
        EXPECT_NEAR(Min(zone).y, c.bottom, 1e-4f);
        EXPECT_NEAR(Max(zone).y, c.top, 1e-4f);
        EXPECT_NEAR(Min(zone).x, 0.0f, 1e-6f);
        EXPECT_NEAR(Max(zone).x, 1.0f, 1e-6f);
    }
}

// On its side, the notch is at the left: only a zone that conforms horizontally moves its left edge.
TEST_F(SafeZoneTest, ASideNotchMovesTheLeftEdgeOnlyWhenTheZoneConformsHorizontally) {
    const SimulatedDevice& pixel = *FindSimulatedDevice("pixel3xl_lsr");
    const glm::vec2 screen{2960.0f, 1440.0f};
    const glm::vec4 area = SimulatedSafeArea(pixel, screen);
    EXPECT_NEAR(area.x, 171.0f, 0.5f);
    for (const bool conformX : {true, false}) {
        SCOPED_TRACE(conformX);
        SafeZone& zone = Zone(conformX, true);
        // The area and the screen are passed in directly, so this test sets neither on the engine.
        // The left edge goes to 171 / 2960, about 0.058, or stays at 0.
        zone.ApplySafeArea(area, screen);
        EXPECT_NEAR(Min(zone).x, conformX ? 171.0f / 2960.0f : 0.0f, 1e-3f);
        EXPECT_NEAR(Max(zone).x, 1.0f, 1e-4f);
    }
}

TEST_F(SafeZoneTest, WrappingAScreenKeepsItsBackdropFullAndMovesTheRestIntoTheSafeArea) {
    engine::UIInput::current().setScreenSize({1125.0f, 2436.0f});
    engine::Application::setSimulatedSafeArea(FindSimulatedDevice("iPhoneX")->portrait);
    engine::GameObject& backdrop =
        theme::Panel("Backdrop", canvas.transform(), theme::Box::Fill(), theme::Shade).gameObject();
    engine::GameObject& bar =
        theme::Node("Top Bar", canvas.transform(), theme::Box::At({0.5f, 1.0f}, {}, {100, 100}));
    // The screen size, the safe area and both children have to be in place first: wrapping moves
    // the children it finds, and the zone's anchors are read without a tick in between.
    SafeZone& zone = SafeZone::WrapChildren(canvas);
    EXPECT_EQ(backdrop.transform().parent(), &canvas.transform());
    EXPECT_EQ(bar.transform().parent(), &zone.transform());
    EXPECT_LT(Max(zone).y, 1.0f);
}

TEST(SimulatedDevices, AnUnknownNameIsNoDevice) {
    EXPECT_EQ(FindSimulatedDevice("Brick"), nullptr);
    // Two spellings that differ only in case must both find the device, while an unknown name
    // gives null, which callers have to check before use.
    ASSERT_NE(FindSimulatedDevice("IPHONEXSMAX"), nullptr);
    EXPECT_EQ(FindSimulatedDevice("iphonexsmax")->resolution, glm::ivec2(1242, 2688));
}

}  // namespace
}  // namespace hideaway
