#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The one on-screen stick. It sits on a screen area of its own canvas and takes the press, drag and release
// of the finger there. Lifting the finger leaves the release flag set until someone resets it: the player's
// hunter reads it as the punch command.
class FixedJoystick : public CanvasSingleton<FixedJoystick>, public engine::PointerHandler {
public:
    // Set up by the scene builder.
    engine::Ref<engine::RectTransform> handleTransform;
    engine::Ref<engine::RectTransform> baseTransform;
    float deadZone = 0.2f;  // a fraction of MaxDistance
    bool floating = true;   // the base jumps to where the finger lands

    // A joystick with its own canvas over the lower part of the screen, a base ring and a handle.
    static FixedJoystick& Create(engine::Transform* parent = nullptr);
    void SetCanvas(engine::Canvas* target) { canvas = engine::Ref<engine::Canvas>(target); }

    // The handle's offset from the base centre, over MaxDistance, both components negated.
    glm::vec2 Direction() const;
    glm::vec2 RawDirection() const { return direction; }
    // Direction with the dead zone cut away and the rest stretched back to full length.
    glm::vec2 MappedDirection() const;
    float DeadZone() const { return deadZone; }
    bool JoystickInDeadZone() const { return inDeadZone; }
    bool ButtonRealeased() const { return released; }
    float MaxDistance() const { return maxDistance; }

    void ResetReleaseFlag() { released = false; }
    // As a lift of the finger; an offer opening over the game calls it.
    void ForceRelease();
    void DeactivateJoystick();

    void OnPointerDown(const glm::vec2& screenPosition);
    void OnDrag(const glm::vec2& screenPosition);
    void OnPointerUp();

    uint32_t pointerEvents() const override {
        return engine::PointerDown | engine::PointerDrag | engine::PointerUp;
    }
    void onPointerDown(const engine::PointerEventData& e) override { OnPointerDown(e.position); }
    void onDrag(const engine::PointerEventData& e) override { OnDrag(e.position); }
    void onPointerUp(const engine::PointerEventData&) override { OnPointerUp(); }

    void awake() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void ComputeMaxDistance();
    void PositionHandle(const glm::vec2& screenPosition);
    void ReturnHandle();
    void ExtraSecondsApplied();

    float maxDistance = 0.0f;
    glm::vec2 direction{0.0f};
    bool released = false;
    bool inDeadZone = true;

    engine::Subscription winStart, tailsWinStart, loseStart, tailsLoseStart, extraSecondsPopupShowed,
        extraSecondsApplied;
};

}  // namespace hideaway
