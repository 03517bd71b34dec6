#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class RectTransform;
struct Rect;

// Drags its content inside a viewport (its own rectangle unless given). A released drag carries on with the
// finger's speed and slows down; content pulled past its edges stretches against the pull and springs back
// (elastic), stops there (clamped) or stays (unrestricted). Content smaller than the viewport keeps to the
// side its pivot hangs from. Motion runs in unscaled time, so lists keep moving while the game is paused.
// The normalized position is 0..1 per axis: x 0 shows the left edge, y 1 shows the top.
class ScrollView : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<glm::vec2> onValueChanged;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // the part of the speed left after a second

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(const glm::vec2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    // Shows the top (and the left edge when scrolling sideways) and stops any motion.
    void scrollToTop();
    // Moves the content by screen pixels along the allowed axes, clamped to its edges.
    void scrollBy(const glm::vec2& pixels);

    // Content units (of the content's parent) per second.
    const glm::vec2& velocity() const { return velocity_; }
    void setVelocity(const glm::vec2& v);
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    uint32_t pointerEvents() const override { return PointerDrag; }
    void onInitializePotentialDrag(const PointerEventData&) override { stopMovement(); }
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

    void lateUpdate() override;
    void onDisable() override;

private:
    // The viewport and content in screen pixels, and the pixels per unit of the content's parent.
    struct Extents {
        glm::vec2 viewMin, viewMax;
        glm::vec2 contentMin, contentMax;
        glm::vec2 scale;
    };
    RectTransform* viewRect() const;
    bool onShownCanvas() const;
    bool measure(Extents& out) const;
    // How far (content units) the content, moved by `delta` units, must go back to lie within its bounds.
    glm::vec2 offsetFor(const Extents& e, const glm::vec2& delta) const;
    void moveContentPixels(const glm::vec2& pixels);
    void setContentPosition(glm::vec2 position);
    void trackVelocity(float dt);
    void notifyIfMoved(const glm::vec2& before);

    // The canvases from this object up, kept while no canvas comes or goes and nothing is reparented (an
    // ending canvas changes the layout environment first); the walk is what a list on a hidden screen
    // costs every frame.
    static constexpr int KeptCanvases = 8;
    mutable const Canvas* canvasesAbove_[KeptCanvases] = {};
    mutable int canvasesAboveCount_ = -1;              // -1: too many to keep, walked every time
    mutable NotCopied<uint64_t> canvasesEnvironment_;  // 0 matches no environment
    mutable uint64_t canvasesReparents_ = 0;

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};  // screen pixels
    glm::vec2 contentStart_{0.0f};  // anchored position
    glm::vec2 previousPosition_{0.0f};
    bool dragging_ = false;
    bool warnedNoContent_ = false;
};

}  // namespace engine
