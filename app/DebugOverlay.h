#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Profiler.h"
#include "engine/render/Renderer.h"

namespace engine {
class Engine;
class NavMeshWorld;
}  // namespace engine

namespace hideaway {

// The F1 picture for whoever tunes the game: frame time, draw calls and where the CPU time goes, the navmesh
// laid over the floor and the outline of every area of the level in its own colour.
class DebugOverlay {
public:
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    void toggle() { shown_ = !shown_; }

    // Once a frame, after the frame's profile is closed.
    void recordFrame(const engine::Profiler::FrameTimes& times, int drawCalls);
    // After the 3D pass and before the UI, so that the HUD stays readable above it.
    void drawWorld(engine::Engine& engine, engine::Renderer& renderer, int width, int height);
    // The numbers, on top of everything.
    void drawPanel(engine::Renderer& renderer, int width, int height);

    // The smoothed milliseconds shown for a category, and for the whole frame.
    double smoothedMs(engine::ProfileCategory category) const;
    double smoothedFrameMs() const { return frameMs_; }

private:
    void refreshNavMesh(const engine::NavMeshWorld* world);
    void formatLines();

    bool shown_ = false;
    bool primed_ = false;
    double frameMs_ = 0.0;
    std::array<double, engine::ProfileCategoryCount> categoryMs_{};
    int drawCalls_ = 0;
    uint64_t frames_ = 0;
    std::array<std::array<char, 96>, 2> lines_{};

    const engine::NavMeshWorld* navWorld_ = nullptr;
    uint32_t navRevision_ = 0;
    std::vector<glm::vec3> navCorners_;
    std::vector<engine::DebugVertex> navTriangles_;
    std::vector<engine::DebugVertex> areaLines_;
};

}  // namespace hideaway
