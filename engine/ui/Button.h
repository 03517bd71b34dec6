#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable element: onClick fires when a press that began on it is released over it, without a drag in
// between, while it is interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | PointerClick; }
    void onPointerClick(const PointerEventData&) override;
};

}  // namespace engine
