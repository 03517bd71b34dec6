#pragma once

namespace engine {

namespace detail {
struct TimeClock {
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
}  // namespace detail

// The engine clock. The frame loop advances it; everything else reads it.
class Time {
public:
    // Read by many components every frame: the reads are inline.
    static float deltaTime() { return clock_.inFixed ? clock_.fixedDeltaTime : clock_.deltaTime; }  // scaled
    static float unscaledDeltaTime() { return clock_.unscaledDeltaTime; }
    static float fixedDeltaTime() { return clock_.fixedDeltaTime; }
    static float timeScale() { return clock_.timeScale; }
    // Seconds since start are doubles: a float clock stops resolving a frame after days of play.
    static double time() {
        return clock_.inFixed ? clock_.fixedTime : clock_.time;
    }  // scaled seconds since start
    static double unscaledTime() { return clock_.unscaledTime; }
    static double fixedTime() { return clock_.fixedTime; }
    static int frameCount() { return clock_.frameCount; }
    static float maximumDeltaTime() { return clock_.maximumDeltaTime; }
    static int targetFrameRate() { return clock_.targetFrameRate; }
    static bool inFixedTimeStep() { return clock_.inFixed; }

    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float step);
    static void setMaximumDeltaTime(float seconds);
    static void setTargetFrameRate(int fps);

    // Used by the frame loop only.
    static void reset();
    static void beginFrame(float unscaledDelta);
    static void beginFixedStep();
    static void endFixedStep();

private:
    using Clock = detail::TimeClock;
    static inline Clock clock_{};
};

}  // namespace engine
