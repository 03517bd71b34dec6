#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// Sizes a root canvas for the screen: designed once for the reference resolution, scaled to fit any phone.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler();
    ~CanvasScaler() override;

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(const glm::vec2& resolution);
    // 0 matches the width, 1 the height, values between blend the two logarithmically.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    // For ConstantPixelSize.
    float constantScaleFactor() const { return constantScaleFactor_; }
    void setConstantScaleFactor(float factor);

    // Pixels per canvas unit on a screen of this size; 1 for unusable settings.
    float scaleFactor(const glm::vec2& screenSize) const;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    // Settings go through setters: every kept UI frame depends on them.
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace engine
