/*
 * Checks which graphic the UI input finds under a point and which handler then gets the pointer
 * events. The raycast tests ask the input directly while varying sibling order, canvases, groups
 * and masks; the event tests queue pointer calls and read the result after processInput() or
 * engine.tick(). Recorder logs what arrives, in order, while ButtonClickTest counts clicks on a
 * button and on a larger one beneath it, so that a lost click can be told from one that fell
 * through.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UIWorld;

// Writes down every pointer event it receives.
struct Recorder : Component, PointerHandler {
    // Mask of the events this handler asks for, handed out by pointerEvents(); a test can narrow
    // it, as with PointerDown | PointerUp.
    uint32_t wanted = AllPointerEvents;
    std::vector<std::string> events;
    std::vector<glm::vec2> deltas;

    uint32_t pointerEvents() const override { return wanted; }
    void onPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void onDrag(const PointerEventData& e) override {
        events.push_back("drag");
        deltas.push_back(e.delta);
    }
    void onPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void onPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

// A null graphic means the raycast hit nothing, and gets a name so that tests can compare strings
// alone.
std::string NameOf(const Graphic* g) {
    return g ? g->gameObject().name() : "nothing";
}

TEST_F(UIWorld, LaterSiblingIsOnTopAndRaycastAllListsTopmostFirst) {
    GameObject& root = canvas("Canvas");
    panel("Back", root, {0, 0}, {500, 500});
    panel("Front", root, {100, 100}, {100, 100});
    EXPECT_EQ(NameOf(input.raycast({150, 150})), "Front");
    EXPECT_EQ(NameOf(input.raycast({300, 300})), "Back");
    EXPECT_EQ(NameOf(input.raycast({700, 700})), "nothing");

    std::vector<Graphic*> hits;
    input.raycastAll({150, 150}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(NameOf(hits[0]), "Front");
    EXPECT_EQ(NameOf(hits[1]), "Back");
}

TEST_F(UIWorld, HigherSortingOrderWinsWhateverTheCreationOrder) {
    // Created first, so creation order alone would put it below the HUD; sorting order 10 against
    // 0 decides.
    GameObject& popups = canvas("Popups", 10);
    GameObject& hud = canvas("Hud", 0);
    panel("Popup", popups, {0, 0}, {500, 500});
    panel("Hud Panel", hud, {0, 0}, {500, 500});
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "Popup");

    popups.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "Hud Panel");
    popups.getComponent<Canvas>()->setEnabled(true);
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "Popup");
}

TEST_F(UIWorld, NestedCanvasDrawsWithItsParentUnlessItSortsOnItsOwn) {
    GameObject& root = canvas("Canvas");
    GameObject& inner = element("Inner", root, {0, 0}, {500, 500});
    auto& innerCanvas = inner.addComponent<Canvas>();
    panel("Inner Panel", inner, {0, 0}, {500, 500});
    panel("Later Sibling", root, {0, 0}, {500, 500});
    // Without its own sorting the nested canvas keeps its place among the siblings, and the later
    // one covers it.
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "Later Sibling");

    // Order 1 now counts against the outer canvas's 0 and lifts the inner canvas above the
    // sibling.
    innerCanvas.setOverrideSorting(true);
    innerCanvas.setSortingOrder(1);
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "Inner Panel");

    // Hiding the outer canvas hides the nested one with it.
    root.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(NameOf(input.raycast({250, 250})), "nothing");
}

struct PassThroughCase {
    const char* name;
    std::function<void(GameObject& front)> apply;
};

// Each case changes the front panel in one way and expects the hit to go to the panel behind it.
TEST_F(UIWorld, PointerPassesThroughWhatDoesNotTakeIt) {
    const PassThroughCase cases[] = {
        {"inactive", [](GameObject& front) { front.setActive(false); }},
        {"disabled graphic", [](GameObject& front) { front.getComponent<Image>()->setEnabled(false); }},
        {"not a raycast target",
         [](GameObject& front) { front.getComponent<Image>()->raycastTarget = false; }},
        {"group not blocking",
         [](GameObject& front) { front.addComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"clipped by a mask above",
         [](GameObject& front) {
             // The mask covers only the left half of the front panel; the point lies in the right half.
             GameObject& holder = createUIObject("Mask", front.transform().parent());
             auto* maskRect = holder.getComponent<RectTransform>();
             maskRect->setAnchors({0, 0}, {0, 0});
             maskRect->setPivot({0, 0});
             maskRect->setAnchoredPosition({100, 100});
             maskRect->setSizeDelta({50, 100});
             holder.addComponent<RectMask>();
             front.transform().setParent(&holder.transform(), false);
             // Back to the mask's corner at (100, 100), so the panel keeps its old rect and only
             // the clipping differs.
             front.getComponent<RectTransform>()->setAnchoredPosition({0, 0});
         }},
    };
    for (const PassThroughCase& c : cases) {
        GameObject& root = canvas("Canvas");
        panel("Back", root, {0, 0}, {500, 500});
        GameObject& front = panel("Front", root, {100, 100}, {100, 100});
        // Proves that the front panel took the point before the change, so that the result below
        // comes from the change.
        ASSERT_EQ(NameOf(input.raycast({175, 150})), "Front") << c.name;
        c.apply(front);
        EXPECT_EQ(NameOf(input.raycast({175, 150})), "Back") << c.name;
        // Removed at once, or the panels of this case would lie under the next one's point.
        engine.destroyImmediate(root);
    }
}

TEST_F(UIWorld, EventsWaitForTheInputPhaseAndGoUpToTheFirstHandler) {
    GameObject& root = canvas("Canvas");
    GameObject& owner = panel("Owner", root, {0, 0}, {400, 400});
    auto& recorder = owner.addComponent<Recorder>();
    GameObject& label = panel("Label", owner, {0, 0}, {100, 100});  // a graphic without a handler

    input.clickAt(label.getComponent<RectTransform>()->screenRect().center());
    // clickAt only queues; the handler hears of it during the tick.
    EXPECT_TRUE(recorder.events.empty());
    engine.tick(1.0f / 60.0f);
    // The click comes after the up, and the owner gets all three though the label was hit.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_FALSE(input.hasQueuedEvents());
}

TEST_F(UIWorld, DragStartsPastTheThresholdAndCancelsTheClick) {
    GameObject& root = canvas("Canvas");
    auto& recorder = panel("Pad", root, {0, 0}, {400, 400}).addComponent<Recorder>();

    input.pointerDown({100, 100});
    input.pointerMove({105, 100});  // below the 10 pixel threshold
    // 30 pixels from the press, so the drag starts; its delta is 25, counted from the last
    // position, 105, not from the press.
    input.pointerMove({130, 100});
    input.pointerMove({130, 140});
    input.pointerUp({900, 900});  // released far outside: the up still reaches the pressed handler
    input.processInput();

    // No click at the end: the drag took its place.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
    ASSERT_EQ(recorder.deltas.size(), 3u);
    EXPECT_EQ(recorder.deltas[0], glm::vec2(25, 0));
    EXPECT_EQ(recorder.deltas[1], glm::vec2(0, 40));
    // The release itself moves the pointer from (130, 140) to (900, 900), which makes a last drag
    // before the up.
    EXPECT_EQ(recorder.deltas[2], glm::vec2(770, 760));
}

TEST_F(UIWorld, PointersAreTrackedSeparately) {
    GameObject& root = canvas("Canvas");
    auto& left = panel("Left", root, {0, 0}, {400, 400}).addComponent<Recorder>();
    auto& right = panel("Right", root, {600, 0}, {400, 400}).addComponent<Recorder>();
    // Without drag and click in the mask the logs hold just the downs and ups.
    left.wanted = right.wanted = PointerDown | PointerUp;

    input.pointerDown({100, 100}, 0);
    input.pointerDown({700, 100}, 1);
    input.pointerUp({700, 100}, 1);
    input.processInput();
    EXPECT_TRUE(input.isPressed(0));
    EXPECT_FALSE(input.isPressed(1));
    EXPECT_EQ(left.events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(right.events, (std::vector<std::string>{"down", "up"}));
}

class ButtonClickTest : public UIWorld {
protected:
    ButtonClickTest() {
        GameObject& root = canvas("Canvas");
        below = &panel("Below", root, {0, 0}, {600, 600}).addComponent<Button>();
        GameObject& object = panel("Start Button", root, {100, 100}, {300, 150});
        button = &object.addComponent<Button>();
        GameObject& label = createStretchedUIObject("Start Label", &object.transform());
        label.addComponent<Text>().setText("START");
        subscriptions[0] = button->onClick.subscribe([this] { ++clicks; });
        subscriptions[1] = below->onClick.subscribe([this] { ++clicksBelow; });
    }

    // Ticks once so the click has been handled before the counters are read.
    void clickByName(std::string_view name) {
        input.click(name);
        engine.tick(1.0f / 60.0f);
    }

    Button* button = nullptr;
    Button* below = nullptr;
    int clicks = 0;
    int clicksBelow = 0;
    Subscription subscriptions[2];
};

TEST_F(ButtonClickTest, EachClickRaisesOnceIncludingClicksOnItsLabel) {
    clickByName("Start Button");
    clickByName("Start Button");
    // The label has no handler of its own; its button gets the click.
    clickByName("Start Label");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(ButtonClickTest, DisabledButtonSwallowsTheClick) {
    button->setInteractable(false);
    clickByName("Start Button");
    // Interactable again, so this time the group alone blocks the click.
    button->setInteractable(true);
    button->gameObject().addComponent<CanvasGroup>().interactable = false;
    clickByName("Start Button");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(ButtonClickTest, CoveredOrHiddenButtonGetsNoClick) {
    // Created last and with no handler, the cover takes the click and the button beneath stays at
    // 0.
    GameObject& cover = panel("Cover", *engine.find("Canvas"), {0, 0}, {1080, 1920});
    clickByName("Start Button");
    EXPECT_EQ(clicks, 0);
    // Out of the way, so the next result comes from the inactive button and not from the cover.
    cover.setActive(false);

    LogCapture log;
    button->gameObject().setActive(false);
    // A click by name on a hidden element returns false and logs the name.
    EXPECT_FALSE(input.click("Start Button"));
    EXPECT_TRUE(log.contains("Start Button"));
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(clicks, 0);
}

// A screen hidden by switching its canvas off keeps its objects active: its elements are not shown, so a
// click by name finds none of them and does not land on what lies beneath.
TEST_F(ButtonClickTest, AnElementUnderASwitchedOffCanvasIsNotShown) {
    GameObject& screen = canvas("Hidden Screen", 5);
    panel("Back Button", screen, {100, 100}, {300, 150}).addComponent<Button>();
    // Has order 6 of its own, but being a child of the hidden screen it goes off with it.
    GameObject& inner = canvas("Inner Canvas", 6);
    inner.transform().setParent(&screen.transform());
    panel("Inner Button", inner, {100, 400}, {300, 150});
    screen.getComponent<Canvas>()->setEnabled(false);

    LogCapture log;
    EXPECT_EQ(UIInput::find("Back Button"), nullptr);
    EXPECT_EQ(UIInput::find("Inner Button"), nullptr) << "a canvas above it is off";
    EXPECT_FALSE(input.click("Back Button"));
    EXPECT_TRUE(log.contains("Back Button"));
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(clicksBelow, 0);
    ASSERT_NE(UIInput::find("Start Button"), nullptr) << "the shown canvas is unaffected";

    screen.getComponent<Canvas>()->setEnabled(true);
    EXPECT_NE(UIInput::find("Back Button"), nullptr);
    // The other way round: the outer canvas is on, the element's own is off.
    inner.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(UIInput::find("Inner Button"), nullptr);
}

TEST_F(ButtonClickTest, ReleaseAwayFromTheButtonIsNoClickButComingBackIs) {
    const glm::vec2 centre = button->getComponent<RectTransform>()->screenRect().center();
    input.pointerDown(centre);
    input.pointerMove({900, 1500});
    input.pointerUp({900, 1500});
    input.processInput();
    EXPECT_EQ(clicks, 0);

    input.pointerDown(centre);
    input.pointerMove({900, 1500});
    // The moves go far beyond the 10 pixel drag threshold, yet the button still clicks, as the
    // release is over it.
    input.pointerMove(centre);
    input.pointerUp(centre);
    input.processInput();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
