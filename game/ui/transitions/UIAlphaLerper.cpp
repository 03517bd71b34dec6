/*
 * Moves an image's alpha linearly between two bounds, frame by frame, turning round at each end.
 */
#include "game/ui/transitions/UIAlphaLerper.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace hideaway {

UIAlphaLerper& UIAlphaLerper::Create(engine::Image& image, float minValue, float maxValue) {
    auto& lerper = image.gameObject().addComponent<UIAlphaLerper>();
    lerper.image = engine::Ref<engine::Image>(image);
    lerper.minValue = minValue;
    lerper.maxValue = maxValue;
    return lerper;
}

void UIAlphaLerper::update() {
    // With bounds 0.3 and 1, t = 0.5 gives 0.3 + 0.7 * 0.5 = 0.65.
    alphaValue = minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f);
    t += timeK * engine::Time::deltaTime();
    if (t > 1.0f) {
        // Swapping the bounds as t restarts makes the next pass begin at the end just reached, so
        // the alpha does not jump.
        std::swap(minValue, maxValue);
        t = 0.0f;
    }
    if (image) image->color.a = alphaValue;
}

}  // namespace hideaway
