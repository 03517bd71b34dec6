/*
 * Turns the screen size and the settings into one factor, pixels per canvas unit. Each setter
 * stores its value and then reports a changed layout environment, as do construction and
 * destruction, because rectangles kept from before depend on the factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

CanvasScaler::CanvasScaler() {
    RectTransform::layoutEnvironmentChanged();
}

CanvasScaler::~CanvasScaler() {
    RectTransform::layoutEnvironmentChanged();
}

void CanvasScaler::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    RectTransform::layoutEnvironmentChanged();
}

void CanvasScaler::setReferenceResolution(const glm::vec2& resolution) {
    referenceResolution_ = resolution;
    RectTransform::layoutEnvironmentChanged();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = match;
    RectTransform::layoutEnvironmentChanged();
}

void CanvasScaler::setConstantScaleFactor(float factor) {
    constantScaleFactor_ = factor;
    RectTransform::layoutEnvironmentChanged();
}

float CanvasScaler::scaleFactor(const glm::vec2& screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) {
        return std::isfinite(constantScaleFactor_) && constantScaleFactor_ > 0.0f ? constantScaleFactor_
                                                                                  : 1.0f;
    }
    // Written as a negated test so that NaN also ends up here, before the divisions and
    // logarithms.
    if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f && screenSize.x > 0.0f &&
          screenSize.y > 0.0f)) {
        return 1.0f;
    }
    // Blending in log space keeps a screen twice as wide and half as tall at a factor of 1 when matching
    // halfway.
    const float match =
        std::clamp(std::isfinite(matchWidthOrHeight_) ? matchWidthOrHeight_ : 0.0f, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    // Reference 1080x1920 on a 2160x1920 screen with match 0.5: the logs are 1 and 0, the blend
    // 0.5 and the factor about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
