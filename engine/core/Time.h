#pragma once

namespace engine {

// The engine clock. The frame loop advances it; everything else reads it.
class Time {
public:
    static float deltaTime();  // scaled; the physics step while inside fixedUpdate
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    // Seconds since start are doubles: a float clock stops resolving a frame after days of play.
    static double time();  // scaled seconds since start
    static double unscaledTime();
    static double fixedTime();
    static int frameCount();
    static float maximumDeltaTime();
    static int targetFrameRate();
    static bool inFixedTimeStep();

    static void setTimeScale(float scale);
    static void setFixedDeltaTime(float step);
    static void setMaximumDeltaTime(float seconds);
    static void setTargetFrameRate(int fps);

    // Used by the frame loop only.
    static void reset();
    static void beginFrame(float unscaledDelta);
    static void beginFixedStep();
    static void endFixedStep();
};

}  // namespace engine
