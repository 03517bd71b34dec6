#pragma once

namespace engine {

// Easing curves of a tween: x in [0, 1] to a progress that starts at 0 and ends at 1 (the back curves
// overshoot).
enum class Ease { Linear, InQuad, InCubic, OutQuad, OutQuart, OutQuint, InBack, OutBack, InOutSine };

// The ease every tween gets unless it is given another.
inline constexpr Ease defaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float x);

}  // namespace engine
