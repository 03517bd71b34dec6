/*
 * Runs an endless scale pulse on a UI element, starting it afresh on each enable, pausing it on
 * disable and killing it on destroy.
 */
#include "game/ui/transitions/UIElementAnimator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hideaway {

UIElementAnimator& UIElementAnimator::Create(engine::GameObject& element, float duration, float minValue,
                                             float maxValue) {
    const bool wasActive = element.activeSelf();
    // Adding the component to an active element would start the pulse at once with the default
    // values, so the element is off until the fields are set.
    element.setActive(false);
    auto& pulse = element.addComponent<UIElementAnimator>();
    pulse.duration = duration;
    pulse.minValue = minValue;
    pulse.maxValue = maxValue;
    // An element that was inactive stays so, and its pulse waits for the first enable.
    element.setActive(wasActive);
    return pulse;
}

void UIElementAnimator::awake() {
    rectTransform = engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>());
    if (!rectTransform) {
        engine::Debug::error(
            engine::str("UIElementAnimator on '", gameObject().name(), "' is not on a UI element"));
    }
}

void UIElementAnimator::onEnable() {
    if (!rectTransform) return;
    // Each enable starts a new pulse; the paused one of the last time would otherwise be left behind for
    // ever.
    seq.kill();
    engine::Transform& t = rectTransform->transform();
    // A pulse paused midway leaves the element at an odd scale; the new one starts from 1.
    t.setLocalScale({1.0f, 1.0f, 1.0f});
    seq = engine::sequence();
    seq.append(engine::tweenLocalScale(t, glm::vec3(maxValue), duration).setEase(engine::Ease::InOutSine))
        .append(engine::tweenLocalScale(t, glm::vec3(minValue), duration).setEase(engine::Ease::InOutSine));
    // A count of -1 repeats the swell and settle without end.
    seq.setLoops(-1);
    seq.setLink(gameObject());
}

void UIElementAnimator::onDisable() {
    seq.pause();
}

void UIElementAnimator::onDestroy() {
    seq.kill();
}

}  // namespace hideaway
