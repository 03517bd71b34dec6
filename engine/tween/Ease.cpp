/*
 * Maps a tween's linear progress to its eased progress, one formula per curve; x is not clamped,
 * so callers keep it in [0, 1].
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float evaluateEase(Ease ease, float x) {
    // Overshoot of the back curves, the usual tenth of the distance.
    constexpr float back = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InQuad:
            return x * x;
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutQuad:
            return 1.0f - (1.0f - x) * (1.0f - x);
        case Ease::OutQuart: {
            const float u = 1.0f - x;
            return 1.0f - u * u * u * u;
        }
        case Ease::OutQuint: {
            const float u = 1.0f - x;
            return 1.0f - u * u * u * u * u;
        }
        // Dips below the start first: at x = 0.5 it gives about -0.088. OutBack is its mirror
        // image and gives about 1.088 there.
        case Ease::InBack:
            return x * x * ((back + 1.0f) * x - back);
        case Ease::OutBack: {
            const float u = x - 1.0f;
            return 1.0f + u * u * ((back + 1.0f) * u + back);
        }
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> * x));
    }
    return x;
}

}  // namespace engine
