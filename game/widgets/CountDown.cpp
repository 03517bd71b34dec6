/*
 * Shows a digit a second on a text that is hidden before and after the count, then raises
 * EventOnCounterEnded. StartCountDown begins the routine and replaces a count already under way,
 * so the event comes once per finished count.
 */
#include "game/widgets/CountDown.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/Waiters.h"
#include "game/widgets/Theme.h"

namespace hideaway {

CountDown& CountDown::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Count Down Holder", &canvas);
    engine::Text& text =
        theme::Label("Count Down", holder.transform(),
                     theme::Box::At({0.5f, 0.62f}, {0.0f, 0.0f}, {600.0f, 420.0f}), "3", 360, theme::Yellow);
    text.outlineColor = theme::Outline;
    text.outlineWidth = 10.0f;
    text.setEnabled(false);
    auto& countDown = holder.addComponent<CountDown>();
    countDown.counterText = engine::Ref<engine::Text>(text);
    return countDown;
}

void CountDown::StartCountDown() {
    engine::Text* text = counterText.get();
    if (!text) {
        engine::Debug::warning("CountDown has no text; the chase starts without the count");
    } else {
        text->setEnabled(true);
    }
    if (isRoutineRunning(countRoutine)) stopRoutine(countRoutine);
    countRoutine = startRoutine(Count());
}

// The text is fetched anew after each wait, since it may vanish meanwhile. The count goes on
// without it, and the event still comes after three seconds.
engine::Routine CountDown::Count() {
    for (int i = FirstDigit; i > 0; --i) {
        if (engine::Text* text = counterText.get()) {
            text->setText(std::to_string(i));
            text->transform().setLocalScale(glm::vec3(0.0f));
            // A pop-up still running from an earlier digit would fight the new one over the scale.
            engine::killTweensOf(text->transform());
            engine::tweenLocalScale(text->transform(), glm::vec3(1.0f), digitsPopUpDuration);
        }
        co_await CashedWait::ForSeconds(1.0f);
    }
    if (engine::Text* text = counterText.get()) text->setEnabled(false);
    // Cleared before the event, so a subscriber that starts a new count keeps its fresh handle.
    countRoutine = {};
    EventOnCounterEnded.raise();
}

}  // namespace hideaway
