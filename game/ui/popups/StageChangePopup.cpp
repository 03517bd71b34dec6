/*
 * Plays the two halves of a show-then-hide popup by tweening one target between two poses. OnShow
 * and OnHide each start their tweens through TweenTo and then wait in Hold, which must run on the
 * same clock as the tweens, so both follow unscaledTime.
 */
#include "game/ui/popups/StageChangePopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/Waiters.h"

namespace hideaway {

namespace {

// The anchored position is written last, so on a UI target it has the final say over the position
// set by the pose.
void PlaceAt(engine::GameObject& target, const TransformParameters& pose) {
    pose.ApplyTo(target.transform());
    if (auto* rect = target.getComponent<engine::RectTransform>())
        rect->setAnchoredPosition(glm::vec2(pose.position));
}

}  // namespace

void StageChangePopup::awake() {
    RoutinePopup::awake();
    if (!targetObject) {
        engine::Debug::error(
            engine::str("StageChangePopup '", gameObject().name(), "' has no target; it only waits"));
        return;
    }
    PlaceAt(*targetObject, fromParameters);
}

void StageChangePopup::TweenTo(const TransformParameters& pose, float duration, engine::Ease ease) {
    engine::GameObject* target = targetObject.get();
    if (!target) return;
    engine::Transform& t = target->transform();
    // What is left of a launch cut short would fight the new tweens.
    engine::killTweensOf(*target);
    if (auto* rect = target->getComponent<engine::RectTransform>()) {
        engine::tweenAnchoredPosition(*rect, glm::vec2(pose.position), duration)
            .setEase(ease)
            .setUnscaled(unscaledTime);
    } else {
        engine::tweenLocalPosition(t, pose.position, duration).setEase(ease).setUnscaled(unscaledTime);
    }
    engine::tweenLocalScale(t, pose.scale, duration).setEase(ease).setUnscaled(unscaledTime);
    engine::tweenLocalRotation(t, pose.eulerAngles, duration).setEase(ease).setUnscaled(unscaledTime);
}

// Scaled waits go to the shared waiter; real-time ones add up unscaled frame times and end on the
// first frame that reaches the total, so they can overrun by part of a frame.
engine::Routine StageChangePopup::Hold(float seconds) {
    if (!unscaledTime) {
        co_await CashedWait::ForSeconds(seconds);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::nextFrame;
        elapsed += engine::Time::unscaledDeltaTime();
    }
}

engine::Routine StageChangePopup::OnShow() {
    TweenTo(toParameters, showTime, showEase);
    // The wait covers the tween and the pause after it: with the defaults, 1 + 2 = 3 seconds, the
    // last two at rest.
    co_await Hold(showTime + delay);
}

engine::Routine StageChangePopup::OnHide() {
    TweenTo(fromParameters, hideTime, hideEase);
    co_await Hold(hideTime);
}

}  // namespace hideaway
