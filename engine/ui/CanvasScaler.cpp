#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFactor(const glm::vec2& screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return std::isfinite(constantScaleFactor) && constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    }
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f && screenSize.x > 0.0f &&
          screenSize.y > 0.0f)) {
        return 1.0f;
    }
    // Blending in log space keeps a screen twice as wide and half as tall at a factor of 1 when matching
    // halfway.
    const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
