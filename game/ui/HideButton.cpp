/*
 * Builds the hide stage's on-screen button and lights it after a delay when that stage starts.
 * Showing and lighting are separate: Show and Hide switch the button's object on and off, while
 * SetLit only switches its picture and text. A press goes out as the static EventClick, and the
 * stage is left to its listeners.
 */
#include "game/ui/HideButton.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/HideStagePlayer.h"
#include "game/tools/Waiters.h"

namespace hideaway {

HideButton::HideButton(Setup setup)
    : button(std::move(setup.button)),
      appearDelay(setup.appearDelay),
      buttonImage(std::move(setup.buttonImage)),
      buttonText(std::move(setup.buttonText)) {}

HideButton& HideButton::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Hide Button Holder", &canvas);
    engine::GameObject& object = engine::createUIObject("Hide Button", &holder.transform());
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->setPivot({0.5f, 0.0f});
    // The pivot is the bottom edge, so the button spans 140 to 290 units above the bottom of the
    // holder.
    rect->setAnchoredPosition({0.0f, 140.0f});
    rect->setSizeDelta({420.0f, 150.0f});
    auto& image = object.addComponent<engine::Image>();
    image.color = {0.18f, 0.72f, 0.35f, 1.0f};
    image.cornerRadius = 40.0f;
    object.addComponent<engine::Button>();
    engine::GameObject& label = engine::createStretchedUIObject("Hide Button Text", &object.transform());
    auto& text = label.addComponent<engine::Text>();
    text.setText("HIDE");
    text.fontSize = 64;
    text.bold = true;
    text.raycastTarget = false;
    // The component sits on the holder, which stays active, so it still hears the stage start
    // while the button's own object is inactive.
    object.setActive(false);
    return holder.addComponent<HideButton>(Setup{&object, &image, &text});
}

void HideButton::awake() {
    SingletonMonobehaviour<HideButton>::awake();
    hideStageStart = HideStagePlayer::EventStageStart.subscribe([this] { HideStagePlayerEventStageStart(); });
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
    // A delay still running from an earlier start would light the button too soon, so it is
    // stopped first.
    stopRoutine(appearRoutine);
    appearRoutine = startRoutine(AppearAfterDelay());
}

// Only the looks wait: the button's object stays as Show or Hide left it.
engine::Routine HideButton::AppearAfterDelay() {
    SetLit(false);
    co_await CashedWait::ForSeconds(appearDelay);
    SetLit(true);
}

}  // namespace hideaway
