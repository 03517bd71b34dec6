#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace hideaway {

// Sweeps an image's alpha between two bounds and back, half a second each way.
class UIAlphaLerper : public engine::Component {
public:
    static constexpr float timeK = 2.0f;

    engine::Ref<engine::Image> image;
    float minValue = 0.0f;
    float maxValue = 1.0f;

    // Puts the sweep on an image.
    static UIAlphaLerper& Create(engine::Image& image, float minValue = 0.3f, float maxValue = 1.0f);

    void update() override;

    float AlphaValue() const { return alphaValue; }

private:
    float t = 0.0f;
    float alphaValue = 0.0f;
};

}  // namespace hideaway
