#include "engine/core/Time.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    int frameCount = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    bool inFixed = false;
};

Clock& clock() {
    static Clock c;
    static StaticReset reset{[] { c = Clock{}; }};
    return c;
}

}  // namespace

float Time::deltaTime() {
    return clock().inFixed ? clock().fixedDeltaTime : clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
float Time::timeScale() {
    return clock().timeScale;
}
double Time::time() {
    return clock().inFixed ? clock().fixedTime : clock().time;
}
double Time::unscaledTime() {
    return clock().unscaledTime;
}
double Time::fixedTime() {
    return clock().fixedTime;
}
int Time::frameCount() {
    return clock().frameCount;
}
float Time::maximumDeltaTime() {
    return clock().maximumDeltaTime;
}
int Time::targetFrameRate() {
    return clock().targetFrameRate;
}
bool Time::inFixedTimeStep() {
    return clock().inFixed;
}

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
    clock().timeScale = scale;
}

void Time::setFixedDeltaTime(float step) {
    if (std::isfinite(step) && step > 0.0f) clock().fixedDeltaTime = step;
}

void Time::setMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) clock().maximumDeltaTime = seconds;
}

void Time::setTargetFrameRate(int fps) {
    clock().targetFrameRate = fps;
}

void Time::reset() {
    clock() = Clock{};
}

void Time::beginFrame(float unscaledDelta) {
    Clock& c = clock();
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    c.unscaledDeltaTime = std::min(unscaledDelta, c.maximumDeltaTime);
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;
    c.frameCount += 1;
}

void Time::beginFixedStep() {
    clock().inFixed = true;
    clock().fixedTime += clock().fixedDeltaTime;
}

void Time::endFixedStep() {
    clock().inFixed = false;
}

}  // namespace engine
