/*
 * Turns a finger on the lower part of the screen into a direction for the unit inputs. Pointer
 * calls feed PositionHandle, which stores the clamped offset and the dead zone state in screen
 * units; Direction and MappedDirection scale that offset when asked. The released flag blocks
 * further handle movement, and the round's end and the extra seconds popup set it so that a finger
 * still down no longer steers.
 */
#include "game/widgets/FixedJoystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/events/RoundEvents.h"

namespace hideaway {

FixedJoystick& FixedJoystick::Create(engine::Transform* parent) {
    engine::GameObject& root = engine::createStretchedUIObject("Joystick Canvas", parent);
    // Without a parent the canvas has no scaler above it, so it gets one of its own.
    if (!parent) root.addComponent<engine::CanvasScaler>();
    auto& ownCanvas = root.addComponent<engine::Canvas>();
    ownCanvas.setOverrideSorting(true);
    ownCanvas.setSortingOrder(10);

    // The lower two thirds of the screen take the finger; the top stays free for the HUD's buttons.
    engine::GameObject& area = engine::createUIObject("Joystick Area", &root.transform());
    auto* areaRect = area.getComponent<engine::RectTransform>();
    areaRect->setAnchors({0.0f, 0.0f}, {1.0f, 0.66f});
    areaRect->setSizeDelta({0.0f, 0.0f});
    // Fully transparent: the image is there to catch the finger, not to be seen. The ring and the
    // knob opt out of raycasts so that touches on them reach this area.
    area.addComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};

    engine::GameObject& base = engine::createUIObject("Joystick Base", &area.transform());
    auto* baseRect = base.getComponent<engine::RectTransform>();
    // A quarter of the way up the area, which is 0.25 * 0.66 = 0.165 of the canvas height.
    baseRect->setAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    baseRect->setSizeDelta({320.0f, 320.0f});
    auto& ring = base.addComponent<engine::Image>();
    ring.icon = "joystick_ring";
    ring.color = {1.0f, 1.0f, 1.0f, 0.5f};
    ring.raycastTarget = false;

    engine::GameObject& handle = engine::createUIObject("Joystick Handle", &base.transform());
    handle.getComponent<engine::RectTransform>()->setSizeDelta({140.0f, 140.0f});
    auto& knob = handle.addComponent<engine::Image>();
    knob.icon = "joystick_knob";
    // Half of the knob's 140 size, which makes it round.
    knob.cornerRadius = 70.0f;
    knob.raycastTarget = false;

    // Wired before the joystick wakes, so that its set-up sees the rectangles.
    area.setActive(false);
    auto& joystick = area.addComponent<FixedJoystick>();
    joystick.baseTransform = baseRect;
    joystick.handleTransform = handle.getComponent<engine::RectTransform>();
    joystick.SetCanvas(&ownCanvas);
    area.setActive(true);
    return joystick;
}

void FixedJoystick::awake() {
    CanvasSingleton<FixedJoystick>::awake();
    // A duplicate stops here and so does not react to the round events.
    if (!IsInstanceOfSingleton()) return;
    if (!canvas) SetCanvas(getComponentInParent<engine::Canvas>(true));
    if (floating && baseTransform) baseTransform->gameObject().setActive(false);
    ComputeMaxDistance();

    winStart = RoundEvents::WinStageStart.subscribe([this] { DeactivateJoystick(); });
    tailsWinStart = RoundEvents::TailsWinStageStart.subscribe([this] { DeactivateJoystick(); });
    loseStart = RoundEvents::LoseStageStart.subscribe([this] { DeactivateJoystick(); });
    tailsLoseStart = RoundEvents::TailsLoseStageStart.subscribe([this] { DeactivateJoystick(); });
    extraSecondsPopupShowed =
        RoundEvents::ExtraSecondsPopupShowed.subscribe([this] { DeactivateJoystick(); });
    extraSecondsApplied = RoundEvents::ApplyExtraSeconds.subscribe([this](float) { ExtraSecondsApplied(); });
}

void FixedJoystick::onDestroy() {
    winStart.reset();
    tailsWinStart.reset();
    loseStart.reset();
    tailsLoseStart.reset();
    extraSecondsPopupShowed.reset();
    extraSecondsApplied.reset();
}

void FixedJoystick::ComputeMaxDistance() {
    if (!baseTransform) {
        maxDistance = 0.0f;
        return;
    }
    // Screen units: the base's rectangle as the finger sees it, whatever the canvas scale.
    const engine::Rect r = baseTransform->screenRect();
    // Half of the shorter side: the 320 base reaches 160 at a screen scale of 1 and 80 at 0.5.
    maxDistance = std::min(r.width(), r.height()) * 0.5f;
}

// The stored offset is negated here: with a reach of 160, an offset of (80, 0) reads as (-0.5, 0).
// A reach of zero gives no direction instead of a division by zero.
glm::vec2 FixedJoystick::Direction() const {
    if (maxDistance <= 0.0f) return glm::vec2(0.0f);
    return -direction / maxDistance;
}

glm::vec2 FixedJoystick::MappedDirection() const {
    const glm::vec2 n = Direction();
    const float m = glm::length(n);
    float factor = 1.0f;
    if (m >= 1.0f) {
        factor = 1.0f;
    } else if (m <= deadZone) {
        factor = 0.0f;
    } else {
        // Rises from 0 at the dead zone's edge to 1 at full reach. With a dead zone of 0.2 and a
        // length of 0.6 the factor is 0.5, and the result has length 0.3. The earlier branches
        // leave deadZone < m < 1, so the divisor stays above zero.
        factor = (m - deadZone) / (1.0f - deadZone);
    }
    return n * factor;
}

void FixedJoystick::OnPointerDown(const glm::vec2& screenPosition) {
    if (floating && baseTransform) baseTransform->setScreenPosition(screenPosition);
    // The screen may have been resized since the last press.
    ComputeMaxDistance();
    PositionHandle(screenPosition);
    released = false;
}

void FixedJoystick::OnDrag(const glm::vec2& screenPosition) {
    PositionHandle(screenPosition);
}

void FixedJoystick::OnPointerUp() {
    ReturnHandle();
    released = true;
}

void FixedJoystick::PositionHandle(const glm::vec2& screenPosition) {
    if (released || !baseTransform || maxDistance <= 0.0f) return;
    glm::vec2 offset = screenPosition - baseTransform->screenPosition();
    const float length = glm::length(offset);
    // Past the rim the handle keeps its direction and stays on the circle: with a reach of 160,
    // (240, 0) becomes (160, 0).
    if (length > maxDistance) offset *= maxDistance / length;
    direction = offset;
    if (handleTransform) {
        const glm::vec2 scale = baseTransform->screenScale();
        // The offset is in screen units but the anchored position is in canvas units: 80 on screen
        // at a scale of 0.5 is 160 here. A zero scale skips the division.
        handleTransform->setAnchoredPosition(scale.x > 0.0f && scale.y > 0.0f ? offset / scale : offset);
    }
    const float share = glm::length(offset) / maxDistance;
    // Comparing squares gives the same answer as comparing lengths, as both are non-negative. The
    // edge itself counts as inside, as it does in MappedDirection.
    inDeadZone = share * share <= deadZone * deadZone;
}

void FixedJoystick::ReturnHandle() {
    if (handleTransform) handleTransform->setAnchoredPosition(glm::vec2(0.0f));
    direction = glm::vec2(0.0f);
    inDeadZone = true;
}

void FixedJoystick::ForceRelease() {
    OnPointerUp();
    released = true;
}

// The steering state is cleared along with the canvas, because a finger may still be down when the
// stage ends and its last direction would otherwise stay.
void FixedJoystick::DeactivateJoystick() {
    HideCanvas();
    released = true;
    inDeadZone = true;
    direction = glm::vec2(0.0f);
}

// Play resumes from rest: the canvas returns, but a finger held through the popup does not steer
// while released is set.
void FixedJoystick::ExtraSecondsApplied() {
    ShowCanvas();
    released = true;
    inDeadZone = true;
    direction = glm::vec2(0.0f);
}

}  // namespace hideaway
