/*
 * Checks that the rectangles UI elements report on screen follow from their anchors, pivot, size,
 * scale and canvas factor. Fixed layouts come from a table whose rows set up one element and give
 * its expected corners in screen pixels. A second table queries a chain of nested elements,
 * changes something and queries again, so a stale kept frame shows up as the old rectangle. The
 * scale factor is also tested by itself, with no scene around it. Queries are made straight after
 * a change, and a frame is run only where a component is destroyed.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

using testing::UIWorld;

// Checks the edges one by one without stopping at the first miss, so a failure shows which of them
// are off.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    glm::vec2 screen;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec2 expectedMin, expectedMax;
};

class RectLayoutTest : public UIWorld, public ::testing::WithParamInterface<LayoutCase> {};

// An element's size is its anchor span times the parent's size plus its size setting, and the
// pivot is placed from the anchors. StretchedWithMargins: 1080 - 40 = 1040 wide, with the pivot at
// 540, so x runs from 540 - 520 = 20 to 1060.
TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndScaler) {
    const LayoutCase& c = GetParam();
    input.setScreenSize(c.screen);
    GameObject& root = canvas("Canvas");
    GameObject& object = createUIObject("Element", &root.transform());
    auto* rect = object.getComponent<RectTransform>();
    rect->setAnchors(c.anchorMin, c.anchorMax);
    rect->setPivot(c.pivot);
    rect->setAnchoredPosition(c.position);
    rect->setSizeDelta(c.size);
    ExpectRect(rect->screenRect(), c.expectedMin, c.expectedMax);
}

// The last two rows move the screen away from 1080 x 1920. At 540 x 960 the factor is 0.5, so 200
// x 100 becomes 100 x 50 about (270, 480). At 1080 x 2340 the width still matches and the factor
// stays 1; only the top anchor rises to 2340, and the inset of 10 puts the corner at 2330.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred",
                   {1080, 1920},
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {200, 100},
                   {440, 910},
                   {640, 1010}},
        LayoutCase{"BottomLeftCorner",
                   {1080, 1920},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {10, 20},
                   {110, 70}},
        LayoutCase{"TopRightInset",
                   {1080, 1920},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 100},
                   {970, 1810},
                   {1070, 1910}},
        LayoutCase{"StretchedWithMargins",
                   {1080, 1920},
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-40, -40},
                   {20, 20},
                   {1060, 1900}},
        LayoutCase{
            "BottomBar", {1080, 1920}, {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 300}, {0, 0}, {1080, 300}},
        LayoutCase{"HalfSizeScreenHalvesEverything",
                   {540, 960},
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {200, 100},
                   {220, 455},
                   {320, 505}},
        LayoutCase{"TallScreenMatchingWidthMovesTopAnchors",
                   {1080, 2340},
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 100},
                   {970, 2230},
                   {1070, 2330}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UIWorld, ChildLaysOutInItsParentAndTakesItsScale) {
    GameObject& root = canvas("Canvas");
    GameObject& parent = element("Parent", root, {100, 100}, {400, 400});
    GameObject& child = createUIObject("Child", &parent.transform());
    auto* rect = child.getComponent<RectTransform>();
    rect->setAnchors({1, 1}, {1, 1});
    rect->setPivot({1, 1});
    rect->setSizeDelta({100, 100});
    ExpectRect(rect->screenRect(), {400, 400}, {500, 500});

    parent.transform().setLocalScale({0.5f, 0.5f, 1.0f});  // about the parent's pivot, its bottom-left corner
    // The parent now ends at 100 + 400 * 0.5 = 300 and the child is 50 wide, so it starts at 250.
    ExpectRect(rect->screenRect(), {250, 250}, {300, 300});
    // The local rectangle is in the element's own units around its pivot, so the parent's scale
    // leaves it alone.
    ExpectRect(rect->rect(), {-100, -100}, {0, 0});
}

TEST_F(UIWorld, SetScreenPositionPutsThePivotOnThePoint) {
    input.setScreenSize({540, 960});
    GameObject& root = canvas("Canvas");
    GameObject& parent = element("Parent", root, {300, 500}, {400, 400});
    parent.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& child = element("Child", parent, {0, 0}, {50, 50});
    auto* rect = child.getComponent<RectTransform>();

    // The point has to be carried back through the canvas factor and the parent's place and scale.
    // The parent's corner is at (150, 250) on screen and a child unit is 0.5 * 2 = 1 pixel, so the
    // child ends up at (-27, 206) from that corner.
    rect->setScreenPosition({123, 456});
    EXPECT_NEAR(rect->screenPosition().x, 123.0f, 1e-3f);
    EXPECT_NEAR(rect->screenPosition().y, 456.0f, 1e-3f);
    EXPECT_NEAR(rect->screenRect().width(), 50.0f, 1e-3f);  // 0.5 pixels per unit, doubled by the parent
}

// Frames are kept between queries; each change a frame depends on must show at the next query, two levels
// down too. The screen is 1080 x 1920 with a canvas unit per pixel unless a case says otherwise; Child hangs
// by its top-right corner from Parent's (Parent: corner 100, 100, size 400) and Leaf fills Child.
struct KeptFrameCase {
    const char* name;
    // Runs ahead of the first query, so its effect is part of the kept frame and not of the change
    // under test.
    void (*before)(GameObject& root, GameObject& parent, GameObject& child);  // may be null
    // Called without a null check, so each case must give one. Plain function pointers take only
    // lambdas that capture nothing, which is why the objects are passed in.
    void (*change)(GameObject& root, GameObject& parent, GameObject& child);
    glm::vec2 expectedMin, expectedMax;
};

RectTransform& rectOf(GameObject& object) {
    return *object.getComponent<RectTransform>();
}

class KeptFrameTest : public UIWorld, public ::testing::WithParamInterface<KeptFrameCase> {};

TEST_P(KeptFrameTest, QueryAfterAChangeSeesIt) {
    const KeptFrameCase& c = GetParam();
    GameObject& root = canvas("Canvas");
    GameObject& parent = element("Parent", root, {100, 100}, {400, 400});
    GameObject& child = createUIObject("Child", &parent.transform());
    rectOf(child).setAnchors({1, 1}, {1, 1});
    rectOf(child).setPivot({1, 1});
    rectOf(child).setSizeDelta({100, 100});
    GameObject& leaf = createStretchedUIObject("Leaf", &child.transform());
    // Only MovedToAnotherParent uses this; its top-right corner is at (800, 800).
    element("Other", root, {600, 600}, {200, 200});
    if (c.before) c.before(root, parent, child);
    rectOf(leaf).screenRect();  // lays out and keeps the whole chain
    rectOf(child).screenRect();
    c.change(root, parent, child);
    // The leaf is asked first, so it must notice a change further up by itself and can't lean on
    // the child having just been laid out again.
    ExpectRect(rectOf(leaf).screenRect(), c.expectedMin, c.expectedMax);
    ExpectRect(rectOf(child).screenRect(), c.expectedMin, c.expectedMax);
}

// Unless `before` alters it, the chain starts at (400, 400) to (500, 500). Each case expects a
// different rectangle from the one it starts with, so a stale answer can't pass.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptFrameTest,
    ::testing::Values(KeptFrameCase{"ParentMoved",
                                    nullptr,
                                    [](GameObject&, GameObject& parent, GameObject&) {
                                        rectOf(parent).setAnchoredPosition({200, 100});
                                    },
                                    {500, 400},
                                    {600, 500}},
                      KeptFrameCase{"ParentResized",
                                    nullptr,
                                    [](GameObject&, GameObject& parent, GameObject&) {
                                        rectOf(parent).setSizeDelta({300, 300});
                                    },
                                    {300, 300},
                                    {400, 400}},
                      KeptFrameCase{"ParentScaled",
                                    nullptr,
                                    [](GameObject&, GameObject& parent, GameObject&) {
                                        parent.transform().setLocalScale({0.5f, 0.5f, 1.0f});
                                    },
                                    {250, 250},
                                    {300, 300}},
                      KeptFrameCase{"ParentPressed",
                                    nullptr,
                                    [](GameObject&, GameObject& parent, GameObject&) {
                                        // The feedback scale is set apart from the transform's own
                                        // scale but must shrink the contents in the same way, to
                                        // the same rectangle as ParentScaled.
                                        rectOf(parent).setFeedbackScale(0.5f);
                                    },
                                    {250, 250},
                                    {300, 300}},
                      KeptFrameCase{"OwnAnchorsMoved",
                                    nullptr,
                                    [](GameObject&, GameObject&, GameObject& child) {
                                        // The child's top-right corner now hangs from Parent's
                                        // bottom-left at (100, 100), so it lies outside Parent.
                                        rectOf(child).setAnchors({0, 0}, {0, 0});
                                    },
                                    {0, 0},
                                    {100, 100}},
                      KeptFrameCase{"MovedToAnotherParent",
                                    nullptr,
                                    [](GameObject& root, GameObject&, GameObject& child) {
                                        // False keeps the child's own anchors and size instead of
                                        // its place on screen, so it hangs from Other's corner.
                                        child.transform().setParent(root.transform().find("Other"), false);
                                    },
                                    {700, 700},
                                    {800, 800}},
                      KeptFrameCase{"ScreenHalved",
                                    nullptr,
                                    [](GameObject&, GameObject&, GameObject&) {
                                        UIInput::current().setScreenSize({540, 960});
                                    },
                                    {200, 200},
                                    {250, 250}},
                      KeptFrameCase{"ScalerDoubled",
                                    nullptr,
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        // Half the reference on the same screen doubles the factor
                                        // to 2, so 400 to 500 becomes 800 to 1000.
                                        root.getComponent<CanvasScaler>()->setReferenceResolution({540, 960});
                                    },
                                    {800, 800},
                                    {1000, 1000}},
                      KeptFrameCase{"ScalerSwitchedOff",
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        // Starts from a factor of 2. At the default reference the
                                        // factor is 1 with the scaler on or off, and the switch
                                        // would change nothing.
                                        root.getComponent<CanvasScaler>()->setReferenceResolution({540, 960});
                                    },
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        root.getComponent<CanvasScaler>()->setEnabled(false);
                                    },
                                    {400, 400},
                                    {500, 500}},
                      KeptFrameCase{"ScalerRemoved",
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        root.getComponent<CanvasScaler>()->setReferenceResolution({540, 960});
                                    },
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        // A frame is run after the destroy so that the removal is
                                        // done before the next query.
                                        Engine::get().destroy(*root.getComponent<CanvasScaler>());
                                        Engine::get().tick(1.0f / 60.0f);
                                    },
                                    {400, 400},
                                    {500, 500}},
                      // Without its canvas the root is a loose 100-unit element centred on the screen.
                      KeptFrameCase{"CanvasRemoved",
                                    nullptr,
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        // The loose root covers (490, 910) to (590, 1010). Parent
                                        // starts 100 further, at (590, 1010), and ends at (990,
                                        // 1410), where the child hangs.
                                        Engine::get().destroy(*root.getComponent<Canvas>());
                                        Engine::get().tick(1.0f / 60.0f);
                                    },
                                    {890, 1310},
                                    {990, 1410}},
                      // The loose root halves about the screen's centre, and everything in it with it.
                      KeptFrameCase{"LooseRootScaled",
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        Engine::get().destroy(*root.getComponent<Canvas>());
                                        Engine::get().tick(1.0f / 60.0f);
                                    },
                                    [](GameObject& root, GameObject&, GameObject&) {
                                        // The root's corner moves to (515, 935), Parent's to (565,
                                        // 985) and its top-right to (765, 1185); the child is 50
                                        // wide there.
                                        root.transform().setLocalScale({0.5f, 0.5f, 1.0f});
                                    },
                                    {715, 1135},
                                    {765, 1185}}),
    [](const ::testing::TestParamInfo<KeptFrameCase>& info) { return std::string(info.param.name); });

TEST_F(UIWorld, ScreenSizeRefusesUnusableValues) {
    LogCapture log;
    input.setScreenSize({0, 100});
    // NaN compares false with everything, so a check for zero or less would let it through.
    input.setScreenSize({NAN, 100});
    EXPECT_EQ(input.screenSize(), UIInput::DefaultScreenSize);
    EXPECT_EQ(log.count(LogType::Warning), 2);
}

struct ScalerCase {
    CanvasScaler::ScaleMode mode;
    glm::vec2 reference;
    float match;
    glm::vec2 screen;
    float expected;
};

// The blend between width and height is geometric: at match 0.5, a width ratio of 2 and a height
// ratio of 1 give 2^0.5 * 1^0.5 = 1.41421, where a plain average would give 1.5. A zero reference
// width must give 1 and not a division by zero, and constant pixel size ignores the screen.
TEST(CanvasScalerTest, FactorMatchesWidthHeightOrBlend) {
    const ScalerCase cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.0f, {1080, 1920}, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.0f, {540, 960}, 0.5f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.0f, {1080, 2400}, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 1.0f, {1080, 2400}, 1.25f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.5f, {2160, 1920}, 1.41421f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {0, 1920}, 0.0f, {1080, 1920}, 1.0f},
        {CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 1920}, 0.0f, {540, 960}, 1.0f},
    };
    for (const ScalerCase& c : cases) {
        // A scaler on no object is enough here, because the screen size is handed to scaleFactor.
        CanvasScaler scaler;
        scaler.setScaleMode(c.mode);
        scaler.setReferenceResolution(c.reference);
        scaler.setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.scaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

}  // namespace
}  // namespace engine
