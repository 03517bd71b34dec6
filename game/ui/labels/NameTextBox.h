#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraBrain.h"

namespace hideaway {

// A name over a character's head: every frame, after everything has moved, it goes to the screen point of a
// spot above its target.
class NameTextBox : public engine::Component {
public:
    float verticalOffset = 2.0f;  // world units above the target

    void SetText(std::string_view value);
    void SetVerticalOffset(float offset) { verticalOffset = offset; }

    CameraBrain* Camera() const { return camera.get(); }
    void SetCamera(CameraBrain* value) { camera = engine::Ref<CameraBrain>(value); }
    engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* value) { target = engine::Ref<engine::Transform>(value); }
    // Keeps the whole label inside the screen's width.
    bool SnapToScreen() const { return snapToScreen; }
    void SetSnapToScreen(bool value) { snapToScreen = value; }

    engine::Text* TextComponent() const { return text.get(); }
    // Distance in front of the camera at the last placement; negative behind it.
    float Depth() const { return depth; }
    // Places the label now; lateUpdate does it every frame.
    void Place();

    void awake() override;
    void lateUpdate() override;

private:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> cachedTransform;
    engine::Ref<CameraBrain> camera;
    engine::Ref<engine::Transform> target;
    bool snapToScreen = false;
    float depth = 0.0f;
};

}  // namespace hideaway
