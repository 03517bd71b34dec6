/*
 * Advances one process-wide clock: beginFrame once a frame, then beginFixedStep and endFixedStep
 * around a fixed step, between which time() and deltaTime() read the fixed values.
 */
#include "engine/core/Time.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tests put the clock back as it was at start-up.
StaticReset clockReset{[] { Time::reset(); }};

}  // namespace

void Time::setTimeScale(float scale) {
    // An unusable scale stops scaled time; the next two setters keep their old value instead.
    if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
    clock_.timeScale = scale;
}

void Time::setFixedDeltaTime(float step) {
    if (std::isfinite(step) && step > 0.0f) clock_.fixedDeltaTime = step;
}

void Time::setMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) clock_.maximumDeltaTime = seconds;
}

void Time::setTargetFrameRate(int fps) {
    clock_.targetFrameRate = fps;
}

void Time::reset() {
    clock_ = Clock{};
}

void Time::beginFrame(float unscaledDelta) {
    Clock& c = clock_;
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    // Capped before scaling: a 2 s stall under the default 1/3 s cap and a scale of 0.5 moves time
    // by about 0.167 s.
    c.unscaledDeltaTime = std::min(unscaledDelta, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;
    c.frameCount += 1;
}

void Time::beginFixedStep() {
    clock_.inFixed = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
}

void Time::endFixedStep() {
    clock_.inFixed = false;
}

}  // namespace engine
