/*
 * Measures a curve's time span from its first and last stored keys: keys at 0.5 and 2.0 give 1.5,
 * an empty or one-key curve gives 0.
 */
#pragma once

#include "engine/core/AnimationCurve.h"

namespace hideaway {

struct AnimationCurveExtensions {
    static float FirstKeyframeTime(const engine::AnimationCurve& curve) {
        return curve.keys().empty() ? 0.0f : curve.keys().front().time;
    }
    static float LastKeyframeTime(const engine::AnimationCurve& curve) {
        return curve.keys().empty() ? 0.0f : curve.keys().back().time;
    }
    static float FullTime(const engine::AnimationCurve& curve) {
        return LastKeyframeTime(curve) - FirstKeyframeTime(curve);
    }
};

}  // namespace hideaway
