/*
 * Builds the hide button and controls when it can be seen, through two separate switches. Show and
 * Hide turn the whole button object on and off, while SetLit touches just its image and text, so a
 * button shown during the delay stays blank until the delay runs out. In awake the start of the
 * hide stage is bound to that delay and the button's click to EventClick, which is how a press
 * reaches the rest of the game.
 */
#include "game/widgets/HideButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/events/RoundEvents.h"
#include "game/tools/Waiters.h"
#include "game/widgets/Theme.h"

namespace hideaway {

HideButton::HideButton(Setup setup)
    : button(std::move(setup.button)),
      appearDelay(setup.appearDelay),
      buttonImage(std::move(setup.buttonImage)),
      buttonText(std::move(setup.buttonText)) {}

HideButton& HideButton::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& holder = engine::createStretchedUIObject("Hide Button Holder", &canvas);
    engine::Button& button =
        theme::Button("Hide Button", holder.transform(),
                      Box::At({0.5f, 0.0f}, {0.0f, 140.0f}, {460.0f, 160.0f}), TextKey("HIDE"), theme::Green);
    engine::GameObject& object = button.gameObject();
    auto* image = object.getComponent<engine::Image>();
    // theme::Button names its label after the button plus " Text", so this name must change
    // together with the one above. If the lookup fails, text stays null and SetLit skips it.
    engine::Transform* label = object.transform().find("Hide Button Text");
    auto* text = label ? label->gameObject().getComponent<engine::Text>() : nullptr;
    object.setActive(false);
    // The component goes on the holder, not on the button: Hide then leaves its object active, and
    // the activeInHierarchy check at the stage start still passes.
    return holder.addComponent<HideButton>(Setup{&object, image, text});
}

void HideButton::awake() {
    SceneSingleton<HideButton>::awake();
    hideStageStart =
        RoundEvents::HideStagePlayerStart.subscribe([this] { HideStagePlayerEventStageStart(); });
    // Create has already switched the button off by now, so the search has to accept inactive
    // objects.
    engine::Button* clickable = button ? button->getComponentInChildren<engine::Button>(true) : nullptr;
    if (clickable) {
        buttonClick = clickable->onClick.subscribe([this] { OnClick(); });
    } else {
        engine::Debug::warning(engine::str("HideButton on ", gameObject().name(),
                                           ": no button to click; the hide stage can only run out"));
    }
}

void HideButton::Show() {
    if (button) button->setActive(true);
}

void HideButton::Hide() {
    if (button) button->setActive(false);
}

void HideButton::OnClick() {
    EventClick.raise();
}

void HideButton::SetLit(bool lit) {
    if (buttonImage) buttonImage->setEnabled(lit);
    if (buttonText) buttonText->setEnabled(lit);
}

void HideButton::HideStagePlayerEventStageStart() {
    if (!gameObject().activeInHierarchy()) return;
    // Without this stop, a stage that starts again 4 seconds into a 6 second delay would be lit by
    // the old routine after 2 seconds instead of 6.
    stopRoutine(appearRoutine);
    appearRoutine = startRoutine(AppearAfterDelay());
}

engine::Routine HideButton::AppearAfterDelay() {
    SetLit(false);
    co_await CashedWait::ForSeconds(appearDelay);
    SetLit(true);
}

}  // namespace hideaway
