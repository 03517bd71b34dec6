/*
 * Converts a pointer position along one axis into a value, and the value into anchors for the fill
 * and the handle. A press or drag goes through followPointer() to setNormalizedValue() and
 * setValue(), which clamps, moves the visuals and then raises the event. The stored value is the
 * only source for the visuals, so code that changes the direction or the rectangles directly sees
 * the effect at the next refresh.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::setRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (min > max) std::swap(min, max);
    minValue_ = min;
    maxValue_ = max;
    // Set again to fit the new bounds, which notifies listeners if it moves: 8 in 0..10 becomes 5
    // when the range shrinks to 0..5.
    setValue(value_);
}

float Slider::clampValue(float v) const {
    // NaN would pass through std::clamp unchanged. Infinity of either sign also lands on the
    // minimum.
    if (!std::isfinite(v)) v = minValue_;
    v = std::clamp(v, minValue_, maxValue_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    const float clamped = clampValue(value);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed even when unchanged: a fill given after creation shows the value from the first set.
    refreshVisuals();
    // Raised last, so listeners find the value and the visuals already up to date.
    if (changed) onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds give 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    // In a range of 10..20, 0.25 gives 12.5, or 13 with whole numbers.
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f));
}

uint32_t Slider::pointerEvents() const {
    return interactable ? PointerDown | PointerDrag | PointerUp : 0u;
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

// True where the value grows against the screen axis; y grows upwards, so that includes
// TopToBottom.
bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

bool Slider::valueArea(Rect& out) const {
    const RectTransform* area = nullptr;
    // The handle's anchors are fractions of its parent, so pointer positions have to be measured
    // over that same rectangle.
    if (const RectTransform* handle = handleRect.get()) area = handle->parentRect();
    if (!area) area = getComponent<RectTransform>();
    if (!area) return false;
    out = area->screenRect();
    // An area without length is refused, as followPointer() divides by it.
    return out.size()[axis()] > 0.0f;
}

void Slider::onPointerDown(const PointerEventData& e) {
    grabOffset_ = 0.0f;
    if (const RectTransform* handle = handleRect.get()) {
        const Rect r = handle->screenRect();
        // Taking a handle centred at 100 by its point at 108 stores 8, which followPointer()
        // subtracts again, so the grab alone does not move the value.
        if (r.contains(e.position)) grabOffset_ = e.position[axis()] - r.center()[axis()];
    }
    followPointer(e);
}

void Slider::followPointer(const PointerEventData& e) {
    // A slider blocked by a canvas group still takes the pointer but ignores it here.
    if (!interactable || !groupsAllowInteraction(*this)) return;
    Rect area;
    if (!valueArea(area)) return;
    const int a = axis();
    // With an area starting at 50 and 200 long, a pointer at 108 and an offset of 8 give 0.25, or
    // 0.75 when reversed.
    const float t = (e.position[a] - grabOffset_ - area.min[a]) / area.size()[a];
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::refreshVisuals() {
    const int a = axis();
    const float t = normalizedValue();
    const float at = reversed() ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 min = fill->anchorMin();
        glm::vec2 max = fill->anchorMax();
        // The fill keeps to its start edge: a reversed slider at 0.25 fills from 0.75 to 1.
        // Anchors on the other axis stay as they were.
        min[a] = reversed() ? at : 0.0f;
        max[a] = reversed() ? 1.0f : at;
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 min = handle->anchorMin();
        glm::vec2 max = handle->anchorMax();
        min[a] = max[a] = at;
        handle->setAnchors(min, max);
    }
}

}  // namespace engine
