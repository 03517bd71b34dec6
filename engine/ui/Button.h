#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A clickable element. A button that cannot be interacted with still takes the pointer, so a click on it
// never falls through to what lies beneath.
class Button : public Component, public PointerHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable itself and not switched off by a canvas group above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    uint32_t pointerEvents() const override { return PointerDown | PointerUp | PointerClick; }
    void onPointerDown(const PointerEventData&) override { pressed_ = isInteractable(); }
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }
    void onPointerClick(const PointerEventData&) override;

    void onDisable() override { pressed_ = false; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

// Whether the canvas groups from this object up let their elements be used.
bool groupsAllowInteraction(const Component& component);

}  // namespace engine
