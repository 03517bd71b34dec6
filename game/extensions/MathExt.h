#pragma once

namespace hideaway {

struct MathExt {
    // The linear map of [min, max] onto [newMin, newMax], clamped to the ends.
    static float Map(float value, float min, float max, float newMin, float newMax) {
        if (value >= max) return newMax;
        if (value <= min) return newMin;
        const float t = (min - value) / (max - value);
        return (newMin - t * newMax) / (1.0f - t);
    }
};

}  // namespace hideaway
