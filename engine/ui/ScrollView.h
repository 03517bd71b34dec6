#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// Drags its content inside a viewport (its own rectangle unless given), never past the content's edges. No
// inertia. The normalized position is 0..1 per axis: x 0 shows the left edge, y 1 shows the top.
class ScrollView : public Component, public PointerHandler {
public:
    Event<glm::vec2> onValueChanged;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(const glm::vec2& position);
    // Moves the content by screen pixels along the allowed axes, clamped.
    void scrollBy(const glm::vec2& pixels);

    uint32_t pointerEvents() const override { return PointerDown | PointerDrag | PointerUp; }
    void onDrag(const PointerEventData& e) override { scrollBy(e.delta); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    RectTransform* viewRect() const;
    void moveContentPixels(const glm::vec2& pixels);
};

}  // namespace engine
