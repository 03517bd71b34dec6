/*
 * Turns the pointer callbacks into two flags, pressed and inside, and derives the shown state from
 * them each time it is asked for. Feedback travels two ways. The tint is pulled: the selectable
 * registers itself with its target graphic, and tintColor() works out the fade from the clock, so
 * no frame callback is needed. The shrink is pushed: whatever changes a flag must call
 * refreshPressFeedback() afterwards.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One enabled, non-interactable group at any level blocks everything below it; an interactable
// group nearer the component cannot lift that. A disabled group has no say.
bool groupsAllowInteraction(const Component& component) {
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        if (const auto* group = t->gameObject().getComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // Switching off in the middle of a press undoes the shrink at once.
    refreshPressFeedback();
}

bool Selectable::isInteractable() const {
    return interactable_ && groupsAllowInteraction(*this);
}

// The order of the checks matters: Disabled wins over the pointer flags, and a press that has slid
// off the element shows Normal, not Highlighted.
SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pressed_ && inside_) return SelectionState::Pressed;
    if (inside_ && !pressed_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    if (Graphic* old = target_.get()) old->clearTint(this);
    target_ = graphic;
    // Set even for a null graphic, which therefore means no tint at all rather than a return to
    // the object's own graphic.
    targetChosen_ = true;
    if (isActiveAndEnabled()) attachTint();
}

glm::vec4 Selectable::colorOf(SelectionState state) const {
    // The multiplier scales alpha as well: at 0.5 the default disabled colour becomes 0.31, 0.31,
    // 0.31 with alpha 0.5.
    const float multiplier = std::isfinite(colors.colorMultiplier) ? colors.colorMultiplier : 1.0f;
    switch (state) {
        case SelectionState::Highlighted:
            return colors.highlightedColor * multiplier;
        case SelectionState::Pressed:
            return colors.pressedColor * multiplier;
        case SelectionState::Disabled:
            return colors.disabledColor * multiplier;
        case SelectionState::Normal:
            break;
    }
    return colors.normalColor * multiplier;
}

glm::vec4 Selectable::tintColor() const {
    if (transition != Transition::ColorTint) return glm::vec4(1.0f);
    const double now = Time::unscaledTime();
    const float duration = std::isfinite(colors.fadeDuration) ? colors.fadeDuration : 0.0f;
    const auto shownAt = [&](double time) {
        const glm::vec4 target = colorOf(shownState_);
        const auto since = static_cast<float>(time - fadeStart_);
        if (duration <= 0.0f || since >= duration) return target;
        return glm::mix(fadeFrom_, target, since / duration);
    };
    const SelectionState state = currentState();
    if (!shownOnce_) {
        // The first state ever shown needs no fade in.
        shownOnce_ = true;
        shownState_ = state;
        fadeStart_ = now - duration;
    } else if (state != shownState_) {
        // Must be sampled before shownState_ and fadeStart_ change, since shownAt() reads both. A
        // fade from 1.0 to 0.82 interrupted halfway continues from 0.91, without a jump.
        fadeFrom_ = shownAt(now);
        shownState_ = state;
        fadeStart_ = now;
    }
    return shownAt(now);
}

void Selectable::attachTint() {
    if (!targetChosen_ && !target_) target_ = getComponent<Graphic>();
    if (Graphic* g = target_.get(); g && !g->hasTintFrom(this)) g->setTint(this, this);
}

void Selectable::refreshPressFeedback() {
    const bool shrink =
        pressed_ && inside_ && isInteractable() && std::isfinite(pressedScale) && pressedScale > 0.0f;
    // The scale is written only when the shrink starts or ends, so a new pressedScale shows from
    // the next press.
    if (shrink == shrunk_) return;
    shrunk_ = shrink;
    if (auto* rect = getComponent<RectTransform>()) rect->setFeedbackScale(shrink ? pressedScale : 1.0f);
}

void Selectable::onPointerDown(const PointerEventData&) {
    // Tried again here to pick up a graphic added after the selectable was enabled.
    attachTint();
    // A press taken while disabled is not recorded, so becoming interactable under a held finger
    // does not turn into a press.
    pressed_ = isInteractable();
    inside_ = true;
    refreshPressFeedback();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshPressFeedback();
}

void Selectable::onPointerEnter(const PointerEventData&) {
    inside_ = true;
    refreshPressFeedback();
}

void Selectable::onPointerExit(const PointerEventData&) {
    // The press itself is kept, so coming back inside shows Pressed again.
    inside_ = false;
    refreshPressFeedback();
}

void Selectable::onEnable() {
    attachTint();
}

void Selectable::onDisable() {
    // Cleared before the refresh, which then restores the full size.
    pressed_ = inside_ = false;
    refreshPressFeedback();
    if (Graphic* g = target_.get()) g->clearTint(this);
    // Shown again, it starts from its state at once.
    shownOnce_ = false;
}

void Selectable::onDestroy() {
    // The graphic may outlive this component and must not keep it as its tint.
    if (Graphic* g = target_.get()) g->clearTint(this);
}

}  // namespace engine
