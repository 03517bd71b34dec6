#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class RectTransform;

// Colours a graphic on top of its own colour: a button's state tint.
class GraphicTint {
public:
    virtual ~GraphicTint() = default;
    virtual glm::vec4 tintColor() const = 0;
};

// Something a canvas draws in its element's rectangle. Raycast targets take the pointer.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour times the tint, with the alpha of the canvas groups above.
    glm::vec4 visibleColor() const;
    // One tint at a time, from a component that owns it: once that component is gone the tint is too.
    void setTint(Component* owner, const GraphicTint* tint);
    void clearTint(const Component* owner);
    bool hasTintFrom(const Component* owner) const { return tintOwner_.get() == owner && owner; }
    // Whether a screen point (pixels) would hit this graphic, given its rectangle, its masks and its groups.
    bool hitTest(const glm::vec2& screenPoint) const;

    void onEnable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    mutable Ref<RectTransform> rect_;
    Ref<Component> tintOwner_;
    const GraphicTint* tint_ = nullptr;
};

}  // namespace engine
