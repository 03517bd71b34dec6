/*
 * Plays simulated touches into small UI scenes and checks which element hears them, and in what
 * order. A test builds canvases and panels, queues a gesture by screen point or element name, runs
 * an engine frame to have it delivered, and then compares recorded events, click counts or slider
 * values. Panels are placed by bottom-left corner and size in canvas units, so a touch point can
 * be worked out by hand.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

using testing::UIWorld;

constexpr float Frame = 1.0f / 60.0f;

// Writes down the pointer events of the kinds it asks for.
struct Journal : Component, PointerHandler {
    explicit Journal(uint32_t kinds) : wanted(kinds) {}
    uint32_t wanted;
    std::vector<std::string> events;

    // Routing goes by this mask and not by which handlers are overridden: a journal made with
    // PointerDrag alone logs potential, begin, drag and end, but never down or up.
    uint32_t pointerEvents() const override { return wanted; }
    void onPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void onPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void onPointerClick(const PointerEventData&) override { events.push_back("click"); }
    void onInitializePotentialDrag(const PointerEventData&) override { events.push_back("potential"); }
    void onBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void onDrag(const PointerEventData&) override { events.push_back("drag"); }
    void onEndDrag(const PointerEventData&) override { events.push_back("end"); }
    void onPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void onPointerExit(const PointerEventData&) override { events.push_back("exit"); }
};

using Events = std::vector<std::string>;

// The row spans (100, 100) to (300, 300), so the drag's end at (150, 250) is still inside it. The
// missing click therefore comes from the parent taking the drag, not from a release outside the
// row.
TEST_F(UIWorld, DragTakenByAParentEndsTheChildsPressAndSkipsItsClick) {
    GameObject& root = canvas("Canvas");
    GameObject& list = panel("List", root, {0, 0}, {600, 600});
    auto& parent = list.addComponent<Journal>(PointerDrag);
    auto& child =
        panel("Row", list, {100, 100}, {200, 200})
            .addComponent<Journal>(PointerDown | PointerUp | PointerClick | PointerEnter | PointerExit);

    input.dragAt({150, 150}, {150, 250}, 4);
    engine.tick(Frame);
    EXPECT_EQ(child.events, (Events{"enter", "down", "up", "exit"}));
    // Four moves give four drags: the move that starts the drag is reported as begin and then as a
    // drag too.
    EXPECT_EQ(parent.events, (Events{"potential", "begin", "drag", "drag", "drag", "drag", "end"}));

    // Without a drag, the child's press ends in a click and the parent hears only that a drag might start.
    child.events.clear();
    parent.events.clear();
    input.clickAt({150, 150});
    engine.tick(Frame);
    EXPECT_EQ(child.events, (Events{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(parent.events, (Events{"potential"}));
}

// A play button on the screen canvas and a popup canvas drawn over it.
struct PopupOverScreen {
    // Play spans (340, 400) to (740, 600) and Ok (340, 1200) to (740, 1400), so a tap on one can't
    // count for the other. Dim covers both places.
    PopupOverScreen() {
        GameObject& screen = canvas("Screen", 0);
        play = &panel("Play Button", screen, {340, 400}, {400, 200}).addComponent<Button>();
        GameObject& popups = canvas("Popups", 10);
        dim = &panel("Dim", popups, {0, 0}, {1080, 1920});  // no handler of its own
        ok = &panel("Ok Button", popups, {340, 1200}, {400, 200}).addComponent<Button>();
        subscriptions[0] = play->onClick.subscribe([this] { ++playClicks; });
        subscriptions[1] = ok->onClick.subscribe([this] { ++okClicks; });
    }

    static GameObject& canvas(const char* name, int order) {
        GameObject& object = createUIObject(name);
        object.addComponent<CanvasScaler>();
        object.addComponent<Canvas>().setSortingOrder(order);
        return object;
    }
    // With anchors and pivot at zero, `corner` is the panel's bottom-left corner measured from its
    // parent's. The Image is what a pointer ray can hit.
    static GameObject& panel(const char* name, GameObject& parent, glm::vec2 corner, glm::vec2 size) {
        GameObject& object = createUIObject(name, &parent.transform());
        auto* rect = object.getComponent<RectTransform>();
        rect->setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect->setPivot(glm::vec2(0.0f));
        rect->setAnchoredPosition(corner);
        rect->setSizeDelta(size);
        object.addComponent<Image>();
        return object;
    }

    Engine engine;
    UIInput& input = UIInput::current();
    GameObject* dim = nullptr;
    Button* play = nullptr;
    Button* ok = nullptr;
    int playClicks = 0;
    int okClicks = 0;
    // Declared last and so destroyed first, while the engine and the counters the callbacks write
    // to still exist.
    Subscription subscriptions[2];
};

TEST(PopupOverScreen, DimPanelSwallowsWhatLiesBeneathUnlessItLetsThrough) {
    struct Case {
        const char* name;
        std::function<void(PopupOverScreen&)> apply;
        int playClicks;
    };
    const Case cases[] = {
        {"dim panel on top", [](PopupOverScreen&) {}, 0},
        {"dim panel's group lets rays through",
         [](PopupOverScreen& t) { t.dim->addComponent<CanvasGroup>().blocksRaycasts = false; }, 1},
        {"dim panel not a raycast target",
         [](PopupOverScreen& t) { t.dim->getComponent<Image>()->raycastTarget = false; }, 1},
        {"popup canvas hidden",
         [](PopupOverScreen& t) { t.engine.find("Popups")->getComponent<Canvas>()->setEnabled(false); }, 1},
        {"popup canvas sorted below the screen",
         [](PopupOverScreen& t) { t.engine.find("Popups")->getComponent<Canvas>()->setSortingOrder(-1); }, 1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, since the changes are not undone.
        PopupOverScreen t;
        c.apply(t);
        // True even in the first case, where the button hears nothing: the result doesn't tell
        // whether the click reached the button.
        EXPECT_TRUE(t.input.click("Play Button"));
        t.engine.tick(Frame);
        EXPECT_EQ(t.playClicks, c.playClicks) << c.name;
    }
}

TEST(PopupOverScreen, HigherCanvasTakesThePointerFirst) {
    PopupOverScreen t;
    t.input.click("Ok Button");
    t.engine.tick(Frame);
    EXPECT_EQ(t.okClicks, 1);

    // A button at the same place on each canvas: the one sorted higher gets it, whichever came first.
    GameObject& screen = *t.engine.find("Screen");
    // Covers the same area as Ok, but on the canvas sorted at 0 against the popups' 10. The tap at
    // (540, 1300) is the centre of both.
    auto& under = PopupOverScreen::panel("Under Ok", screen, {340, 1200}, {400, 200}).addComponent<Button>();
    int underClicks = 0;
    Subscription s = under.onClick.subscribe([&underClicks] { ++underClicks; });
    t.input.clickAt({540, 1300});
    t.engine.tick(Frame);
    EXPECT_EQ(t.okClicks, 2);
    EXPECT_EQ(underClicks, 0);

    screen.getComponent<Canvas>()->setSortingOrder(20);
    t.input.clickAt({540, 1300});
    t.engine.tick(Frame);
    EXPECT_EQ(t.okClicks, 2);
    EXPECT_EQ(underClicks, 1);
}

// A name that isn't found must give false, appear in the log and leave nothing in the queue for a
// later frame.
TEST_F(UIWorld, NamedDragHelperWarnsForMissingElements) {
    LogCapture log;
    EXPECT_FALSE(input.drag("No Such List", {0, 100}));
    EXPECT_TRUE(log.contains("No Such List"));
    EXPECT_FALSE(input.hasQueuedEvents());
}

// A 400 wide track from x 100 to 500, with a 40 wide handle in a slide area of the same size.
class SliderHandleTest : public UIWorld {
protected:
    SliderHandleTest() {
        GameObject& root = canvas("Canvas");
        GameObject& object = panel("Music Slider", root, {100, 100}, {400, 40});
        slider = &object.addComponent<Slider>();
        GameObject& area = createStretchedUIObject("Handle Area", &object.transform());
        GameObject& handle = panel("Handle", area, {0, 0}, {40, 40});
        auto* h = handle.getComponent<RectTransform>();
        // The centre pivot puts the handle's centre on its anchor, so its screen x is 100 + 400 *
        // value: 300 at 0.5.
        h->setPivot({0.5f, 0.5f});
        slider->handleRect = h;
        GameObject& fill = createStretchedUIObject("Fill", &object.transform());
        slider->fillRect = fill.getComponent<RectTransform>();
    }
    Slider* slider = nullptr;
};

TEST_F(SliderHandleTest, ValueSetsFillAndHandleForEachDirection) {
    struct Case {
        Slider::Direction direction;
        float value;
        int axis;
        float fillMin, fillMax, handle;  // anchors along the axis
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0.3f, 0, 0.0f, 0.3f, 0.3f},
        {Slider::Direction::RightToLeft, 0.3f, 0, 0.7f, 1.0f, 0.7f},
        {Slider::Direction::BottomToTop, 0.8f, 1, 0.0f, 0.8f, 0.8f},
        {Slider::Direction::TopToBottom, 0.8f, 1, 0.2f, 1.0f, 0.2f},
        {Slider::Direction::LeftToRight, 0.0f, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The second case repeats the value 0.3, so the anchors must follow the new direction even
        // when the value stays the same. Reversed directions count from the far end: 0.3 puts the
        // handle at 1 - 0.3 = 0.7 and fills from there to 1.
        slider->direction = c.direction;
        slider->setValue(c.value);
        EXPECT_NEAR(slider->fillRect->anchorMin()[c.axis], c.fillMin, 1e-5f) << static_cast<int>(c.direction);
        EXPECT_NEAR(slider->fillRect->anchorMax()[c.axis], c.fillMax, 1e-5f) << static_cast<int>(c.direction);
        EXPECT_NEAR(slider->handleRect->anchorMin()[c.axis], c.handle, 1e-5f)
            << static_cast<int>(c.direction);
    }
}

TEST_F(SliderHandleTest, GrabbedHandleKeepsItsOffsetAndATrackPressJumps) {
    slider->setValue(0.5f);         // handle centred at x 300
    input.pointerDown({310, 110});  // 10 pixels right of its centre
    engine.tick(Frame);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The 10 pixel offset is kept, so the centre goes to 400 and the value to (400 - 100) / 400 =
    // 0.75. Centring the handle on the finger would give 0.775.
    input.pointerMove({410, 110});
    engine.tick(Frame);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    input.pointerUp({410, 110});
    engine.tick(Frame);

    // The handle now spans 380 to 420, so 200 is bare track. There is no offset to keep and the
    // value jumps to (200 - 100) / 400 = 0.25.
    input.clickAt({200, 110});
    engine.tick(Frame);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    EXPECT_NEAR(slider->handleRect->screenRect().center().x, 200, 1e-3f);
}

TEST_F(UIWorld, ProgressBarShowsTheFirstValueSetEvenWhenItIsTheDefault) {
    GameObject& root = canvas("Canvas");
    GameObject& bar = panel("Level Progress", root, {0, 0}, {400, 40});
    auto& slider = bar.addComponent<Slider>();
    slider.interactable = false;
    GameObject& fill = createStretchedUIObject("Fill", &bar.transform());
    slider.fillRect = fill.getComponent<RectTransform>();
    // The fill still has its stretched width of 400 until the slider lays it out once. Skipping
    // the call because the value is unchanged would show an empty bar as full.
    slider.setValue(0.0f);
    EXPECT_EQ(fill.getComponent<RectTransform>()->screenRect().width(), 0.0f);
}

}  // namespace
}  // namespace engine
