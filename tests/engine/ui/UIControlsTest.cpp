/*
 * Drags and clicks a slider and a scroll view through the UI input and checks the value, scroll
 * position and events that come out. Each fixture builds one control at a round position and size,
 * so the expected numbers can be worked out from the pointer's coordinates. The helpers queue
 * pointer events and then call processInput(), which handles them without a whole engine tick.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

using testing::UIWorld;

class SliderTest : public UIWorld {
protected:
    SliderTest() {
        GameObject& root = canvas("Canvas");
        GameObject& object = panel("Volume", root, {100, 100}, {400, 50});
        slider = &object.addComponent<Slider>();
        GameObject& fill = createUIObject("Fill", &object.transform());
        slider->fillRect = fill.getComponent<RectTransform>();
        subscription = slider->onValueChanged.subscribe([this](float v) { changes.push_back(v); });
    }

    // The track runs from x = 100 to 500, so the value is (x - 100) / 400 of the range; y = 125 is
    // the middle of its height.
    void pressAt(float x) {
        input.clickAt({x, 125});
        input.processInput();
    }

    Slider* slider = nullptr;
    std::vector<float> changes;
    Subscription subscription;
};

TEST_F(SliderTest, PointerSetsTheValueAndTheFill) {
    pressAt(200);  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.25f);
    pressAt(200);  // the same value again is no change
    input.pointerDown({300, 125});
    input.pointerMove({900, 125});  // dragged past the end
    input.processInput();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // 300 gives 0.5 and 900 would give 2, held to 1; the repeated press at 200 adds no entry.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.5f, 1.0f}));
}

TEST_F(SliderTest, WholeNumbersRangeAndNonInteractable) {
    slider->wholeNumbers = true;
    slider->setRange(10, 0);  // given the wrong way round
    EXPECT_FLOAT_EQ(slider->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
    // (233 - 100) / 400 * 10 = 3.325, which becomes 3.
    pressAt(233);  // a third
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    // NaN must not get into the value; it ends at the minimum, 0 here.
    slider->setValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    slider->interactable = false;
    // Would be 8.75 before rounding if the slider took the press.
    pressAt(450);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

class ScrollViewTest : public UIWorld {
protected:
    ScrollViewTest() {
        GameObject& root = canvas("Canvas");
        GameObject& view = panel("Shop View", root, {100, 100}, {400, 400});
        view.addComponent<RectMask>();
        scroll = &view.addComponent<ScrollView>();
        // The drag alone, without the stretch and the glide after it.
        scroll->movementType = ScrollView::MovementType::Clamped;
        scroll->inertia = false;
        // 1000 units of content hanging from the top of the 400 unit viewport.
        GameObject& content = createUIObject("Content", &view.transform());
        auto* rect = content.getComponent<RectTransform>();
        // Stretched across the viewport's width and fixed to its top edge, so the content starts
        // at y = -500 to 500 and can travel 1000 - 400 = 600 units.
        rect->setAnchors({0, 1}, {1, 1});
        rect->setPivot({0.5f, 1.0f});
        rect->setSizeDelta({0, 1000});
        scroll->content = rect;
        item = &panel("Item", content, {0, 0}, {400, 100}).addComponent<Button>();  // at the very bottom
        subscription = item->onClick.subscribe([this] { ++itemClicks; });
    }

    void drag(glm::vec2 from, glm::vec2 to) {
        input.pointerDown(from);
        input.pointerMove(to);
        input.pointerUp(to);
        input.processInput();
    }

    ScrollView* scroll = nullptr;
    Button* item = nullptr;
    int itemClicks = 0;
    Subscription subscription;
};

TEST_F(ScrollViewTest, DraggingScrollsWithinTheContent) {
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);
    // 300 up out of 600 units of travel: from 1 at the top to 0.5.
    drag({300, 200}, {300, 500});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4f);
    drag({300, 200}, {300, 1500});  // far past the end
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(scroll->content->screenRect().min.y, 100.0f, 1e-3f);
    // Three pulls of 300 are more than the 600 units back to the top, where the position stops.
    drag({300, 400}, {300, 100});
    drag({300, 400}, {300, 100});
    drag({300, 400}, {300, 100});
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->content->screenRect().max.y, 500.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportTakeNoClicksAndDragsDoNotClick) {
    const glm::vec2 itemCentre = item->getComponent<RectTransform>()->screenRect().center();
    input.clickAt(itemCentre);  // still scrolled out of view
    input.processInput();
    EXPECT_EQ(itemClicks, 0);

    // At the bottom the content spans 100 to 1100, which puts the item at 100 to 200 and its
    // centre at 150.
    scroll->setNormalizedPosition({0, 0});
    const glm::vec2 shown = item->getComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(shown.y, 150.0f, 1e-3f);
    drag(shown, shown - glm::vec2(0, 50));  // a drag starting on the item scrolls instead
    EXPECT_EQ(itemClicks, 0);
    EXPECT_GT(scroll->normalizedPosition().y, 0.0f);

    // The drag moved the item away; this brings it back under the point stored in shown.
    scroll->setNormalizedPosition({0, 0});
    input.clickAt(shown);
    input.processInput();
    EXPECT_EQ(itemClicks, 1);
}

}  // namespace
}  // namespace engine
