#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The colours a selectable multiplies its target graphic's colour by, per state, and how fast it fades
// between them (unscaled seconds; 0 switches at once).
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    glm::vec4 disabledColor{0.62f, 0.62f, 0.62f, 1.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.08f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// What buttons and toggles share: an interactable flag, the state the pointer puts them in, and the feedback
// of that state: a colour tint on the target graphic (the graphic on the same object unless set) and a
// slight shrink while pressed. A selectable that cannot be interacted with still takes the pointer, so a
// press on it never falls through to what lies beneath.
class Selectable : public Component, public PointerHandler, public GraphicTint {
public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The size while pressed, about the pivot; 1 leaves it alone.
    float pressedScale = 0.95f;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable itself and not switched off by a canvas group above.
    bool isInteractable() const;
    // Took a press that has not been released yet, wherever the pointer is now.
    bool isPressed() const { return pressed_; }
    // Over it, as a hovering pointer or one that pressed it.
    bool isPointerInside() const { return inside_; }
    SelectionState currentState() const;

    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* graphic);

    // The state's colour, faded from the previous state's over the fade duration.
    glm::vec4 tintColor() const override;

    uint32_t pointerEvents() const override { return PointerDown | PointerUp | PointerEnter | PointerExit; }
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    glm::vec4 colorOf(SelectionState state) const;
    void attachTint();
    void refreshPressFeedback();

    Ref<Graphic> target_;
    bool targetChosen_ = false;  // set explicitly, so not looked up again
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    bool shrunk_ = false;
    // The fade, started when the tint first sees a new state.
    mutable bool shownOnce_ = false;
    mutable SelectionState shownState_ = SelectionState::Normal;
    mutable glm::vec4 fadeFrom_{1.0f};
    mutable double fadeStart_ = 0.0;
};

// Whether the canvas groups from this object up let their elements be used.
bool groupsAllowInteraction(const Component& component);

}  // namespace engine
