/*
 * Follows a scrolling list through drags, the glide after release and the spring back from an
 * edge. The fixture builds one list with a button in it; tests send touches, tick the engine and
 * read where the content's top edge is on screen. That edge is at 500 when the list shows its
 * start and at 1100 when it shows its end, and below 500 the list is pulled past its start.
 * Touches take effect in the next frame, so the ticks between them are part of what is tested.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

using testing::UIWorld;

constexpr float Frame = 1.0f / 60.0f;

// A 400 x 400 viewport at (100, 100) on a 1:1 canvas: its top edge at y 500. The content hangs from the top.
class ScrollMotionTest : public UIWorld {
protected:
    ScrollMotionTest() {
        GameObject& root = canvas("Canvas");
        GameObject& view = panel("List View", root, {100, 100}, {400, 400});
        view.addComponent<RectMask>();
        scroll = &view.addComponent<ScrollView>();
        GameObject& object = createUIObject("Content", &view.transform());
        content = object.getComponent<RectTransform>();
        // The anchors give the content the viewport's width, so the 0 below adds none. Its 1000
        // units of height leave 1000 - 400 = 600 to scroll.
        content->setAnchorPreset(AnchorPreset::StretchTop, true);
        content->setSizeDelta({0, 1000});
        scroll->content = content;
        // 200 units down the content: on screen from the start, centred at (300, 250).
        item = &panel("Item", object, {100, 700}, {200, 100}).addComponent<Button>();
        subscription = item->onClick.subscribe([this] { ++clicks; });
    }

    float top() const { return content->screenRect().max.y; }

    // A finger moving `perFrame` pixels every frame for `frames` frames, then lifted.
    void fling(glm::vec2 from, glm::vec2 perFrame, int frames) {
        input.pointerDown(from);
        // One frame for the press and one for each move, so the list sees a steady speed: 20
        // pixels a frame is 1200 a second.
        engine.tick(Frame);
        for (int i = 1; i <= frames; ++i) {
            input.pointerMove(from + perFrame * static_cast<float>(i));
            engine.tick(Frame);
        }
        input.pointerUp(from + perFrame * static_cast<float>(frames));
        engine.tick(Frame);
    }

    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    int clicks = 0;
    Subscription subscription;
};

TEST_F(ScrollMotionTest, FlingGlidesOnSlowsByTheDecelerationRateAndStops) {
    fling({300, 150}, {0, 20}, 6);  // 1200 pixels a second upwards
    const float released = top();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 600.0f);

    engine.tickFrames(60, Frame);  // one second later
    EXPECT_GT(top(), released + 100);
    // The rate is the share of speed left after one second, so 60 frames must leave just that
    // share.
    EXPECT_NEAR(scroll->velocity().y / speed, scroll->decelerationRate, 0.01f);

    float previous = top();
    float previousStep = 1e9f;
    for (int i = 0; i < 600 && scroll->velocity().y != 0.0f; ++i) {
        engine.tick(Frame);
        const float step = top() - previous;
        EXPECT_LE(step, previousStep + 1e-3f);
        previousStep = step;
        previous = top();
    }
    // Repeated scaling alone would only creep towards zero, so the glide has to be ended outright
    // for this exact check to hold.
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    const float rest = top();
    engine.tickFrames(30, Frame);
    EXPECT_EQ(top(), rest);
}

TEST_F(ScrollMotionTest, GlideRunsWhileTheGameIsPausedAndAPressStopsIt) {
    // Scaled time stands still at 0, so the glide has to run on unscaled time.
    Time::setTimeScale(0.0f);
    fling({300, 150}, {0, 20}, 6);
    const float released = top();
    engine.tickFrames(10, Frame);
    EXPECT_GT(top(), released + 20);

    // Pressing the list, even on one of its buttons, stops it where it is; the tap then clicks.
    const glm::vec2 itemCentre = item->getComponent<RectTransform>()->screenRect().center();
    input.pointerDown(itemCentre);
    engine.tick(Frame);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    const float stopped = top();
    engine.tickFrames(10, Frame);
    EXPECT_EQ(top(), stopped);
    input.pointerUp(itemCentre);
    engine.tick(Frame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollMotionTest, PullPastTheTopStretchesLessThanThePullAndSpringsBack) {
    input.pointerDown({300, 300});
    input.pointerMove({300, 200});  // pulled down 100 pixels while showing the top
    engine.tick(Frame);
    const float stretch = 500 - top();
    EXPECT_GT(stretch, 10.0f);
    EXPECT_LT(stretch, 100.0f);
    input.pointerMove({300, 0});  // further: stretches more, but ever more slowly
    engine.tick(Frame);
    const float further = 500 - top();
    EXPECT_GT(further, stretch);
    // Compares the stretch per pixel pulled: over the last 200 pixels it must be less than over
    // the first 100. A stretch of 40 and then 90 passes, as 50 / 200 = 0.25 is under 0.4.
    EXPECT_LT((further - stretch) / 200.0f, stretch / 100.0f);

    input.pointerUp({300, 0});
    engine.tick(Frame);
    for (int i = 0; i < 60; ++i) {
        engine.tick(Frame);
        EXPECT_LE(top(), 500.0f + 1e-3f) << "frame " << i;  // no bounce past the edge
    }
    EXPECT_NEAR(top(), 500.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
}

// A list whose screen is hidden holds still where it was left, and springs back once shown again.
TEST_F(ScrollMotionTest, AListOnAHiddenCanvasWaitsUntilItIsShown) {
    input.pointerDown({300, 300});
    input.pointerMove({300, 200});
    engine.tick(Frame);
    // The release is queued but no frame follows, so the spring back hasn't begun when the canvas
    // is hidden and `held` is read.
    input.pointerUp({300, 200});
    Canvas* shown = content->rootCanvas();
    ASSERT_NE(shown, nullptr);
    shown->setEnabled(false);
    const float held = top();
    // Makes sure the list is left stretched; one at rest would hold still anyway and prove
    // nothing.
    ASSERT_LT(held, 500.0f - 1.0f);
    for (int i = 0; i < 30; ++i) engine.tick(Frame);
    EXPECT_FLOAT_EQ(top(), held);

    shown->setEnabled(true);
    for (int i = 0; i < 60; ++i) engine.tick(Frame);
    EXPECT_NEAR(top(), 500.0f, 1e-3f);
}

// The same for a list moved onto a hidden screen and back: the screen it is on now is the one that counts.
TEST_F(ScrollMotionTest, AListMovedOntoAHiddenScreenWaitsUntilMovedBack) {
    GameObject& hiddenScreen = canvas("Hidden Screen");
    hiddenScreen.getComponent<Canvas>()->setEnabled(false);
    Transform& view = scroll->transform();
    Transform* shownScreen = view.parent();
    input.pointerDown({300, 300});
    input.pointerMove({300, 200});
    engine.tick(Frame);
    input.pointerUp({300, 200});
    // False keeps the local layout, so the list has the same place on either canvas and its top
    // can still be compared with 500.
    view.setParent(&hiddenScreen.transform(), false);
    const float held = top();
    ASSERT_LT(held, 500.0f - 1.0f);
    for (int i = 0; i < 30; ++i) engine.tick(Frame);
    EXPECT_FLOAT_EQ(top(), held);

    view.setParent(shownScreen, false);
    for (int i = 0; i < 60; ++i) engine.tick(Frame);
    EXPECT_NEAR(top(), 500.0f, 1e-3f);
}

TEST_F(ScrollMotionTest, ClampedListStopsAtItsEdges) {
    scroll->movementType = ScrollView::MovementType::Clamped;
    input.pointerDown({300, 300});
    input.pointerMove({300, 100});
    engine.tick(Frame);
    EXPECT_NEAR(top(), 500.0f, 1e-3f);
    input.pointerUp({300, 100});
    engine.tick(Frame);

    fling({300, 110}, {0, 60}, 5);  // hard towards the bottom end: the glide stops at it
    engine.tickFrames(120, Frame);
    // At the end of the list the content's bottom edge meets the viewport's, at y 100.
    EXPECT_NEAR(content->screenRect().min.y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollMotionTest, ContentShorterThanTheViewKeepsToTheTop) {
    content->setSizeDelta({0, 200});
    // The content of 200 can't fill the view of 400, so both pulls, 150 up and 150 down, must
    // settle at the same place.
    for (glm::vec2 pull : {glm::vec2(0, 150), glm::vec2(0, -150)}) {
        fling({300, 300}, pull / 5.0f, 5);
        engine.tickFrames(90, Frame);
        EXPECT_NEAR(top(), 500.0f, 1e-3f) << pull.y;
    }
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
}

TEST_F(ScrollMotionTest, NormalizedPositionSetsAndReadsBack) {
    struct Case {
        glm::vec2 set;
        float expectedY;
        float expectedTop;  // 600 units of overflow
    };
    // The top is 500 + 600 * (1 - y), so 0.25 gives 950. The order counts: the cases share one
    // list, and the NaN row expects the 0 left by the -3 before it.
    const Case cases[] = {
        {{0, 0.25f}, 0.25f, 500 + 450},
        {{0, 0}, 0.0f, 1100},
        {{0, 1}, 1.0f, 500},
        {{0, 7}, 1.0f, 500},  // clamped
        {{0, -3}, 0.0f, 1100},
        {{0, NAN}, 0.0f, 1100},  // refused: stays where it was
    };
    std::vector<glm::vec2> changes;
    Subscription s = scroll->onValueChanged.subscribe([&changes](glm::vec2 p) { changes.push_back(p); });
    for (const Case& c : cases) {
        scroll->setNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expectedY, 1e-4f) << c.set.y;
        EXPECT_NEAR(top(), c.expectedTop, 1e-3f) << c.set.y;
    }
    EXPECT_EQ(changes.size(), 4u);  // 7 after 1 and NaN change nothing

    // Leaves the list in motion, so that scrollToTop has a speed to cancel; the frames after it
    // would show any glide left over.
    fling({300, 300}, {0, -30}, 4);
    scroll->scrollToTop();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    engine.tickFrames(5, Frame);
    EXPECT_NEAR(top(), 500.0f, 1e-3f);
}

TEST_F(ScrollMotionTest, SidewaysListScrollsAlongXOnly) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->setAnchorPreset(AnchorPreset::StretchLeft, true);
    content->setSizeDelta({1000, 0});
    scroll->setHorizontalNormalizedPosition(0.5f);
    // Half of the 600 overflow is off to the left: 100 - 300 = -200.
    EXPECT_NEAR(content->screenRect().min.x, 100 - 300, 1e-3f);
    const float y = content->screenRect().min.y;
    // Moves as far down as it does sideways, and the content's y must stay exactly as it was.
    fling({300, 300}, {-20, -20}, 5);
    engine.tickFrames(30, Frame);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_EQ(content->screenRect().min.y, y);
}

TEST_F(ScrollMotionTest, TapOnAListButtonClicksAndADragFromItScrolls) {
    EXPECT_TRUE(input.drag("Item", {0, 80}));
    engine.tick(Frame);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(top(), 500.0f);
    // The list taking the drag ends the button's press, so its pressed look must be gone too.
    EXPECT_FALSE(item->isPressed());
    EXPECT_EQ(item->getComponent<RectTransform>()->feedbackScale(), 1.0f);

    scroll->scrollToTop();
    EXPECT_TRUE(input.click("Item"));
    engine.tick(Frame);
    EXPECT_EQ(clicks, 1);

    // A short wobble under the threshold is still a tap.
    const glm::vec2 centre = item->getComponent<RectTransform>()->screenRect().center();
    // About 6.4 pixels in all, the square root of 16 + 25.
    input.dragAt(centre, centre + glm::vec2(4, -5), 3);
    engine.tick(Frame);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollMotionTest, DragAcrossAProgressBarInTheListScrollsIt) {
    // On screen the bar spans (100, 100) to (500, 160), the lowest part of the view.
    GameObject& bar = panel("Level Bar", *engine.find("Content"), {0, 600}, {400, 60});
    auto& slider = bar.addComponent<Slider>();
    slider.interactable = false;
    slider.setValue(0.5f);
    const glm::vec2 centre = bar.getComponent<RectTransform>()->screenRect().center();
    // Goes sideways as well as up, so a slider that still took input would change its value. The
    // upward 100 pixels are what scrolls the list.
    input.dragAt(centre, centre + glm::vec2(150, 100), 5);
    engine.tick(Frame);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_GT(top(), 550.0f);
}

}  // namespace
}  // namespace engine
