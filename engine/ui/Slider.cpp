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
    setValue(value_);
}

float Slider::clampValue(float v) const {
    if (!std::isfinite(v)) v = minValue_;
    v = std::clamp(v, minValue_, maxValue_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
    const float clamped = clampValue(value);
    if (clamped == value_) return;
    value_ = clamped;
    refreshVisuals();
    onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(std::isfinite(t) ? t : 0.0f, 0.0f, 1.0f));
}

void Slider::followPointer(const PointerEventData& e) {
    if (!interactable || !groupsAllowInteraction(*this)) return;
    const auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->screenRect();
    if (area.width() <= 0.0f) return;
    setNormalizedValue((e.position.x - area.min.x) / area.width());
}

void Slider::refreshVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->setAnchorMin({0.0f, fill->anchorMin().y});
        fill->setAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->setAnchorMin({t, handle->anchorMin().y});
        handle->setAnchorMax({t, handle->anchorMax().y});
    }
}

}  // namespace engine
