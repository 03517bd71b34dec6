/*
 * Runs the round countdown on the HUD. A stage announces a timer index through RoundEvents, the
 * current instance starts a routine for it, and that routine copies the time left into the text
 * each frame until it runs out. One routine handle is kept, so a new countdown replaces the old
 * one.
 */
#include "game/ui/RoundTimerText.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Timer.h"
#include "game/events/RoundEvents.h"
#include "game/widgets/Theme.h"

namespace hideaway {

RoundTimerText& RoundTimerText::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& holder = engine::createStretchedUIObject("Round Timer Holder", &canvas);
    // Just under the level progress bar of the hide and seek screens.
    engine::Image& frame =
        theme::Panel("Round Timer", holder.transform(),
                     Box::At({0.5f, 1.0f}, {0.0f, -312.0f}, {340.0f, 120.0f}), theme::PanelDark, 60.0f);
    frame.raycastTarget = false;
    frame.shadowOffset = 6.0f;
    theme::Icon("Round Timer Clock", frame.transform(), Box::At({0.0f, 0.5f}, {16.0f, 0.0f}, {84.0f, 84.0f}),
                theme::icon::Clock, theme::Yellow);
    engine::Text& text = theme::Label(
        "Round Timer Text", frame.transform(),
        Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {46.0f, 0.0f}, {-112.0f, 0.0f}}, "", theme::ButtonSize);
    frame.gameObject().setActive(false);

    auto& timer = holder.addComponent<RoundTimerText>();
    timer.baseObject = &frame.gameObject();
    timer.text = &text;
    return timer;
}

void RoundTimerText::awake() {
    CurrentComponent<RoundTimerText>::awake();
    countdownStarted = RoundEvents::RoundCountdownStarted.subscribe([this](uint64_t timerIndex) {
        // Each instance is subscribed, but only the current one reacts; the check is made when the
        // event arrives, because the current one can change.
        if (IsCurrent()) StartWatching(timerIndex);
    });
}

void RoundTimerText::StartWatching(uint64_t timerIndex) {
    // Stopped before anything else, so two routines never write the same text and nothing old runs
    // on when the check below returns early.
    stopRoutine(routine);
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::warning("RoundTimerText: hidden itself, it cannot show a timer");
        return;
    }
    routine = startRoutine(Refresh(timerIndex));
}

engine::Routine RoundTimerText::Refresh(uint64_t timerIndex) {
    if (baseObject) baseObject->setActive(true);
    if (text) text->setEnabled(true);
    for (;;) {
        // Looked up again each frame, since the timer object can go away between frames; without
        // one, -1 ends the countdown.
        const Timer* timer = Timer::Instance();
        const float timeLeft = timer ? (*timer)[timerIndex] : -1.0f;
        // Written as a negation so that NaN ends the loop as well.
        if (!(timeLeft > 0.0f)) break;
        FloatToFormattedString(timeLeft, builder);
        if (text) text->setText(builder);
        co_await engine::nextFrame;
    }
    if (text) text->setEnabled(false);
    // The handle is cleared before the frame is hidden, so the countdown no longer counts as
    // running by then.
    routine = {};
    if (baseObject) baseObject->setActive(false);
}

void RoundTimerText::FloatToFormattedString(float seconds, std::string& out) {
    // Far beyond any round, and NaN, read as zero rather than overflowing the conversion.
    const int s = seconds >= 0.0f && seconds < 1.0e7f ? static_cast<int>(seconds) : 0;
    out.clear();
    // Below 600 seconds the minutes have one digit and need a leading zero: 125.7 is cut to 125
    // and gives "02:05". From 6000 on the minutes simply take three digits: "100:00".
    if (s < 600) out.push_back('0');
    out.append(std::to_string(s / 60));
    out.push_back(':');
    if (s % 60 <= 9) out.push_back('0');
    out.append(std::to_string(s % 60));
}

}  // namespace hideaway
