#include "game/ui/labels/NameTextBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIInput.h"

namespace hideaway {

void NameTextBox::awake() {
    text = engine::Ref<engine::Text>(getComponent<engine::Text>());
    cachedTransform = engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>());
}

void NameTextBox::SetText(std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

void NameTextBox::lateUpdate() {
    Place();
}

void NameTextBox::Place() {
    engine::RectTransform* rect = cachedTransform.get();
    const CameraBrain* brain = camera.get();
    const engine::Transform* followed = target.get();
    engine::Text* label = text.get();
    if (!rect || !brain || !followed) {
        // The character went away without taking its label back: show nothing rather than a stale name.
        if (label) label->setEnabled(false);
        return;
    }
    const glm::vec2 screen = engine::UIInput::currentScreenSize();
    const glm::vec3 anchor = followed->position() + glm::vec3(0.0f, verticalOffset, 0.0f);
    glm::vec3 point = brain->WorldToScreenPoint(anchor, screen);
    depth = point.z;
    // A point behind the camera would land mirrored on the screen.
    const bool inFront = point.z > 0.0f && std::isfinite(point.x) && std::isfinite(point.y);
    if (label) label->setEnabled(inFront);
    if (!inFront) return;
    if (snapToScreen) {
        // Half the label's width, measured now: the screen may have been resized since it was made.
        const float xRectSize = rect->screenRect().width() * 0.5f;
        if (point.x < xRectSize) {
            point.x = xRectSize;
        } else if (point.x > screen.x - xRectSize) {
            point.x = screen.x - xRectSize;
        }
    }
    rect->setScreenPosition({point.x, point.y});
}

}  // namespace hideaway
