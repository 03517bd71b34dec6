#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;
struct Rect;

// A bar with a value between two bounds. The fill stretches from the start edge to the value; the handle sits
// at the value. The value maps over the handle's parent rectangle when there is a handle, else over the
// slider's own. Pressing the track moves the handle there; grabbing the handle drags it from where it was
// taken. A slider that is not interactable is a progress bar: it leaves the pointer to its parents, so a drag
// across it still scrolls the list it sits in.
class Slider : public Component, public PointerHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Bounds the wrong way round are swapped.
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override { followPointer(e); }

    void awake() override { refreshVisuals(); }
    void onEnable() override { refreshVisuals(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    float clampValue(float v) const;
    int axis() const;
    bool reversed() const;
    // The rectangle the value maps over, in screen pixels.
    bool valueArea(Rect& out) const;
    void followPointer(const PointerEventData& e);
    void refreshVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    float grabOffset_ = 0.0f;  // pixels between the pointer and the handle's centre, along the axis
};

}  // namespace engine
