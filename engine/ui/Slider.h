#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A horizontal bar with a value between two bounds. The fill stretches from the left to the value; the handle
// sits at the value. Pressing or dragging across the slider's rectangle sets the value when interactable.
class Slider : public Component, public PointerHandler {
public:
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;
    bool wholeNumbers = false;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Bounds the wrong way round are swapped.
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    uint32_t pointerEvents() const override { return PointerDown | PointerDrag | PointerUp; }
    void onPointerDown(const PointerEventData& e) override { followPointer(e); }
    void onDrag(const PointerEventData& e) override { followPointer(e); }

    void awake() override { refreshVisuals(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    float clampValue(float v) const;
    void followPointer(const PointerEventData& e);
    void refreshVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
