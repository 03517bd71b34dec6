#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// Sizes a root canvas for the screen: designed once for the reference resolution, scaled to fit any phone.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, values between blend the two logarithmically.
    float matchWidthOrHeight = 0.0f;
    // For ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    // Pixels per canvas unit on a screen of this size; 1 for unusable settings.
    float scaleFactor(const glm::vec2& screenSize) const;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace engine
