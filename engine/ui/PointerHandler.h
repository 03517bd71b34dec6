#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

// One pointer's state as a handler sees it. Positions are screen pixels, origin at the bottom left, y up.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
    bool dragging = false;          // moved past the drag threshold while pressed
};

enum PointerEventMask : uint32_t {
    PointerDown = 1u << 0,
    PointerUp = 1u << 1,
    PointerDrag = 1u << 2,
    PointerClick = 1u << 3,
    AllPointerEvents = PointerDown | PointerUp | PointerDrag | PointerClick,
};

// Implemented by UI components that take the pointer. An event goes to the first enabled handler, from the
// hit element up through its parents, that asks for that kind of event. A press's up goes to the handler that
// took the down; a click needs the up over the same click handler and no drag in between.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual uint32_t pointerEvents() const { return AllPointerEvents; }
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
};

}  // namespace engine
