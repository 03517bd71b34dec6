#include "game/ui/RoundTimerText.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Timer.h"

namespace hideaway {

RoundTimerText& RoundTimerText::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Round Timer Holder", &canvas);
    engine::GameObject& frame = engine::createUIObject("Round Timer", &holder.transform());
    auto* rect = frame.getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->setPivot({0.5f, 1.0f});
    rect->setAnchoredPosition({0.0f, -60.0f});
    rect->setSizeDelta({300.0f, 120.0f});
    auto& panel = frame.addComponent<engine::Image>();
    panel.color = {0.0f, 0.0f, 0.0f, 0.45f};
    panel.cornerRadius = 30.0f;
    panel.raycastTarget = false;
    engine::GameObject& label = engine::createStretchedUIObject("Round Timer Text", &frame.transform());
    auto& text = label.addComponent<engine::Text>();
    text.fontSize = 72;
    text.bold = true;
    text.raycastTarget = false;
    frame.setActive(false);

    auto& timer = holder.addComponent<RoundTimerText>();
    timer.baseObject = &frame;
    timer.text = &text;
    return timer;
}

void RoundTimerText::StartWatching(uint64_t timerIndex) {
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
        const Timer* timer = Timer::Instance();
        const float timeLeft = timer ? (*timer)[timerIndex] : -1.0f;
        if (!(timeLeft > 0.0f)) break;
        FloatToFormattedString(timeLeft, builder);
        if (text) text->setText(builder);
        co_await engine::nextFrame;
    }
    if (text) text->setEnabled(false);
    routine = {};
    if (baseObject) baseObject->setActive(false);
}

void RoundTimerText::FloatToFormattedString(float seconds, std::string& out) {
    // Far beyond any round, and NaN, read as zero rather than overflowing the conversion.
    const int s = seconds >= 0.0f && seconds < 1.0e7f ? static_cast<int>(seconds) : 0;
    out.clear();
    if (s < 600) out.push_back('0');
    out.append(std::to_string(s / 60));
    out.push_back(':');
    if (s % 60 <= 9) out.push_back('0');
    out.append(std::to_string(s % 60));
}

}  // namespace hideaway
