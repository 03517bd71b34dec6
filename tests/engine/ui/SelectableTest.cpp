/*
 * Follows the selection state of a button and a toggle from pointer input to what is drawn and
 * raised: tint, press scale, check mark, clicks and change events. Pointer calls only queue
 * events, so each check of a press or click comes after an engine.tick, whereas switching
 * interactable or enabled shows without one. BuyButtonWorld holds the engine, the button and the
 * click counters; the table test builds a world per case, and the fixture shares the same setup.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testing::UIWorld;

constexpr float Frame = 1.0f / 60.0f;

// A 200 x 100 button, centred at (300, 250), over a panel that would take whatever falls through.
struct BuyButtonWorld {
    // The panel is created first, so the button, a later sibling, lies on top of it, and a click
    // counted in clicksBelow means the button let it through.
    BuyButtonWorld() {
        GameObject& root = createUIObject("Canvas");
        root.addComponent<CanvasScaler>();
        root.addComponent<Canvas>();
        auto& below = place(createUIObject("Below", &root.transform()), {0, 0}, {1080, 1920});
        below.addComponent<Image>();
        auto& belowButton = below.addComponent<Button>();
        GameObject& object = place(createUIObject("Buy Button", &root.transform()), {300, 250}, {200, 100});
        // place() leaves the pivot at the bottom-left corner; with the pivot in the middle the
        // rect spans 200 to 400 by 200 to 300, and a press scales about the centre.
        object.getComponent<RectTransform>()->setPivot({0.5f, 0.5f});
        image = &object.addComponent<Image>();
        // A colour other than white tells a tint that multiplies from one that replaces it.
        image->color = {0.5f, 1.0f, 0.8f, 1.0f};
        button = &object.addComponent<Button>();
        button->colors.fadeDuration = 0.0f;
        subscriptions[0] = button->onClick.subscribe([this] { ++clicks; });
        subscriptions[1] = belowButton.onClick.subscribe([this] { ++clicksBelow; });
    }

    static GameObject& place(GameObject& object, glm::vec2 at, glm::vec2 size) {
        auto* rect = object.getComponent<RectTransform>();
        // Both anchors on one point make sizeDelta the size itself and the position an offset from
        // the parent's bottom-left corner.
        rect->setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect->setPivot(glm::vec2(0.0f));
        rect->setAnchoredPosition(at);
        rect->setSizeDelta(size);
        return object;
    }

    glm::vec2 centre() const { return {300, 250}; }
    // Sends no release, so the pointer is still held down when this returns.
    void press() {
        input.pointerDown(centre());
        engine.tick(Frame);
    }

    // Declared first: input is looked up once the engine exists, and the subscriptions, declared
    // last, end before it is destroyed.
    Engine engine;
    UIInput& input = UIInput::current();
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    int clicksBelow = 0;
    Subscription subscriptions[2];
};

class SelectableTest : public ::testing::Test, public BuyButtonWorld {};

struct TintCase {
    const char* name;
    std::function<void(BuyButtonWorld&, Button&)> apply;
    SelectionState state;
    glm::vec4 tint;  // what the image's colour is multiplied by
};

TEST(SelectableTint, EachStateTintsTheTargetGraphic) {
    const ColorBlock c;
    const TintCase cases[] = {
        {"untouched", [](BuyButtonWorld&, Button&) {}, SelectionState::Normal, c.normalColor},
        {"held down", [](BuyButtonWorld& t, Button&) { t.press(); }, SelectionState::Pressed, c.pressedColor},
        {"held, then slid off",
         [](BuyButtonWorld& t, Button&) {
             t.press();
             t.input.pointerMove({900, 1500});
             t.engine.tick(Frame);
         },
         SelectionState::Normal, c.normalColor},
        {"hovered",
         [](BuyButtonWorld& t, Button&) {
             t.input.pointerMove(t.centre());
             t.engine.tick(Frame);
         },
         SelectionState::Highlighted, c.highlightedColor},
        {"released",
         [](BuyButtonWorld& t, Button&) {
             // The last event is at the button's centre, yet the expected state is Normal, not
             // Highlighted.
             t.input.clickAt(t.centre());
             t.engine.tick(Frame);
         },
         SelectionState::Normal, c.normalColor},
        {"not interactable", [](BuyButtonWorld&, Button& b) { b.setInteractable(false); },
         SelectionState::Disabled, c.disabledColor},
        {"group not interactable",
         [](BuyButtonWorld&, Button& b) { b.gameObject().addComponent<CanvasGroup>().interactable = false; },
         SelectionState::Disabled, c.disabledColor},
        {"pressed while disabled",
         [](BuyButtonWorld& t, Button& b) {
             // Disabled outranks Pressed: the state stays put though the pointer is held on the
             // button.
             b.setInteractable(false);
             t.press();
         },
         SelectionState::Disabled, c.disabledColor},
        {"no transition",
         [](BuyButtonWorld& t, Button& b) {
             // Only the tint is dropped; the state still moves to Pressed, so the factor is 1 in
             // each channel.
             b.transition = Selectable::Transition::None;
             t.press();
         },
         SelectionState::Pressed, glm::vec4(1.0f)},
    };
    for (const TintCase& tc : cases) {
        // A new world for each case keeps a held pointer, a CanvasGroup or a switched-off button
        // from reaching the next one.
        BuyButtonWorld t;
        tc.apply(t, *t.button);
        EXPECT_EQ(t.button->currentState(), tc.state) << tc.name;
        const glm::vec4 expected = t.image->color * tc.tint;
        const glm::vec4 shown = t.image->visibleColor();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i], expected[i], 1e-5f) << tc.name << " channel " << i;
    }
}

TEST_F(SelectableTest, TintFadesInUnscaledTime) {
    button->colors.fadeDuration = 0.1f;
    EXPECT_EQ(image->visibleColor(), image->color);  // shown once: normal
    Time::setTimeScale(0.0f);                        // a paused game still fades its buttons
    press();
    const float normal = button->colors.normalColor.r, pressed = button->colors.pressedColor.r;
    EXPECT_NEAR(image->visibleColor().r, image->color.r * normal, 1e-5f);  // the fade starts now
    // Half of the 0.1 s fade, so the colour is the mean of the two tints.
    engine.tick(0.05f);
    EXPECT_NEAR(image->visibleColor().r, image->color.r * (normal + pressed) * 0.5f, 1e-4f);
    engine.tick(0.1f);
    EXPECT_NEAR(image->visibleColor().r, image->color.r * pressed, 1e-5f);
}

TEST_F(SelectableTest, PressShrinksAboutThePivotOnTopOfTheLocalScale) {
    auto* rect = button->getComponent<RectTransform>();
    button->transform().setLocalScale({1.2f, 1.2f, 1.0f});  // a pulse tween's current scale
    press();
    // 200 * 1.2 * 0.95 = 228 while pressed, 240 at full size.
    EXPECT_NEAR(rect->screenRect().width(), 200 * 1.2f * 0.95f, 1e-3f);
    EXPECT_NEAR(rect->screenRect().center().x, 300, 1e-3f);
    input.pointerMove({900, 1500});  // slid off: full size again
    engine.tick(Frame);
    EXPECT_NEAR(rect->screenRect().width(), 200 * 1.2f, 1e-3f);
    input.pointerMove(centre());
    engine.tick(Frame);
    EXPECT_NEAR(rect->screenRect().width(), 200 * 1.2f * 0.95f, 1e-3f);
    // Sliding off and back on keeps the press alive, so this release counts as the one click.
    input.pointerUp(centre());
    engine.tick(Frame);
    EXPECT_NEAR(rect->screenRect().width(), 200 * 1.2f, 1e-3f);
    EXPECT_EQ(clicks, 1);
    // The shrink is applied on top and not written to localScale, so a tween on the scale can go
    // on.
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.2f);

    button->setInteractable(false);
    press();
    EXPECT_NEAR(rect->screenRect().width(), 200 * 1.2f, 1e-3f);
}

TEST_F(SelectableTest, DisabledButtonSwallowsWithoutClickingAndComesBack) {
    button->setInteractable(false);
    input.clickAt(centre());
    engine.tick(Frame);
    EXPECT_EQ(clicks, 0);
    // The panel below gets nothing: a disabled button still takes the pointer.
    EXPECT_EQ(clicksBelow, 0);

    button->setInteractable(true);
    input.clickAt(centre());
    engine.tick(Frame);
    EXPECT_EQ(clicks, 1);

    // Switched off halfway through a press: the release does not click.
    input.pointerDown(centre());
    engine.tick(Frame);
    button->setInteractable(false);
    input.pointerUp(centre());
    engine.tick(Frame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicksBelow, 0);
}

TEST_F(SelectableTest, TintGoesWithTheButtonAndFollowsAChosenTarget) {
    GameObject& label = createStretchedUIObject("Label", &button->transform());
    auto& text = label.addComponent<Text>();
    button->setTargetGraphic(&text);
    press();
    EXPECT_EQ(image->visibleColor(), image->color);
    EXPECT_NEAR(text.visibleColor().r, button->colors.pressedColor.r, 1e-5f);

    // Disabling takes the tint off at once, with the pointer still held.
    button->setEnabled(false);
    EXPECT_EQ(text.visibleColor(), text.color);
    button->setEnabled(true);
    engine.destroy(*button);
    engine.tick(Frame);
    EXPECT_EQ(text.visibleColor(), text.color);
}

TEST_F(UIWorld, ToggleFlipsOnClickShowsItsCheckAndIgnoresClicksWhileDisabled) {
    GameObject& root = canvas("Canvas");
    GameObject& object = panel("Sound Toggle", root, {100, 100}, {120, 120});
    auto& toggle = object.addComponent<Toggle>();
    auto& check = createStretchedUIObject("Check", &object.transform()).addComponent<Image>();
    // The check is stretched over the toggle and would otherwise be the topmost hit.
    check.raycastTarget = false;
    toggle.setCheckGraphic(&check);
    EXPECT_FALSE(check.enabled());
    std::vector<bool> changes;
    Subscription s = toggle.onValueChanged.subscribe([&changes](bool on) { changes.push_back(on); });

    input.click("Sound Toggle");
    engine.tick(Frame);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    input.click("Sound Toggle");
    engine.tick(Frame);
    EXPECT_FALSE(toggle.isOn());

    // Changes the value and the check mark but raises nothing, hence no third entry in changes.
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(check.enabled());
    toggle.setInteractable(false);
    input.click("Sound Toggle");
    engine.tick(Frame);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
