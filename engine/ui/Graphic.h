#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its element's rectangle. Raycast targets take the pointer.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour with the alpha of the canvas groups above.
    glm::vec4 visibleColor() const;
    // Whether a screen point (pixels) would hit this graphic, given its rectangle, its masks and its groups.
    bool hitTest(const glm::vec2& screenPoint) const;

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
