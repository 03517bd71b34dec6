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
    // The whole drag: the press that may start one, its start, each move and its end.
    PointerDrag = 1u << 2,
    PointerClick = 1u << 3,
    PointerEnter = 1u << 4,  // enter and exit go to the same handler
    PointerExit = 1u << 5,
    AllPointerEvents = PointerDown | PointerUp | PointerDrag | PointerClick | PointerEnter | PointerExit,
};

// Implemented by UI components that take the pointer. An event goes to the first enabled handler, from the
// hit element up through its parents, that asks for that kind of event; a graphic that takes the pointer but
// has no handler above it swallows the event. A press's up goes to the handler that took the down; a click
// needs the up over the same click handler and no drag in between. A drag starts once the pointer has moved
// past the threshold; when another handler than the pressed one takes it (a list scrolled from one of its
// buttons), the pressed handler gets its up at once, and nothing more of that press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual uint32_t pointerEvents() const { return AllPointerEvents; }
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    // At the press, before it is known whether it becomes a drag: a moving list stops here.
    virtual void onInitializePotentialDrag(const PointerEventData&) {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
};

}  // namespace engine
