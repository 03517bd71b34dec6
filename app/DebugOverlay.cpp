/*
 * Keeps running averages of the frame's timings and draws them as a text panel, along with the
 * navmesh and the level's area outlines in the 3D view. Recording goes on while the overlay is
 * hidden, so the averages are already settled when it is shown; the drawing methods return at once
 * then. Text is formatted only now and then into fixed buffers, and the navmesh triangles are
 * cached until the active world or its revision changes. Area outlines are rebuilt for each drawn
 * frame.
 */
#include "DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/levels/PolygonLocation.h"

namespace hideaway {

namespace {

// A steady average: about a third of a second at 60 frames a second.
constexpr double Smoothing = 0.05;
// The numbers change a few times a second, so that they can be read and are not rasterised every frame.
constexpr uint64_t FramesPerRefresh = 15;

constexpr glm::vec4 NavColor{0.10f, 0.85f, 1.0f, 0.30f};

glm::vec4 areaColor(AreaType area) {
    static constexpr std::array<glm::vec4, 8> palette{{
        {1.0f, 0.30f, 0.30f, 1.0f},
        {1.0f, 0.75f, 0.10f, 1.0f},
        {0.35f, 0.95f, 0.35f, 1.0f},
        {0.20f, 0.60f, 1.0f, 1.0f},
        {0.85f, 0.35f, 1.0f, 1.0f},
        {1.0f, 0.50f, 0.80f, 1.0f},
        {0.10f, 0.95f, 0.85f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
    }};
    // Shifted by one so that an area numbered -1 gets the first colour. Lower numbers are clamped
    // to that colour too, and high ones wrap round: area 8 gives index 9, which is colour 1.
    const int index = static_cast<int>(area) + 1;
    return palette[static_cast<size_t>(std::max(index, 0)) % palette.size()];
}

}  // namespace

double DebugOverlay::smoothedMs(engine::ProfileCategory category) const {
    return categoryMs_[static_cast<size_t>(category)];
}

void DebugOverlay::recordFrame(const engine::Profiler::FrameTimes& times, int drawCalls) {
    // The first frame is taken whole, or the averages would climb slowly from zero. After that
    // each frame moves them a twentieth of the way: from 16 ms, a 36 ms frame leads to 17 ms.
    const double k = primed_ ? Smoothing : 1.0;
    frameMs_ += (times.totalMs() - frameMs_) * k;
    for (size_t i = 0; i < categoryMs_.size(); ++i) {
        categoryMs_[i] += (times.seconds[i] * 1000.0 - categoryMs_[i]) * k;
    }
    primed_ = true;
    drawCalls_ = drawCalls;
    // The counter is tested before it goes up, so the very first frame writes the lines, then the
    // 16th, the 31st and so on.
    if (frames_++ % FramesPerRefresh == 0) formatLines();
}

void DebugOverlay::formatLines() {
    using engine::ProfileCategory;
    const double fps = frameMs_ > 0.0 ? 1000.0 / frameMs_ : 0.0;
    std::snprintf(lines_[0].data(), lines_[0].size(), "%.1f ms  %.0f fps  %d draw calls", frameMs_, fps,
                  drawCalls_);
    std::snprintf(lines_[1].data(), lines_[1].size(), "game %.1f  physics %.1f  nav %.1f  render %.1f",
                  smoothedMs(ProfileCategory::Game), smoothedMs(ProfileCategory::Physics),
                  smoothedMs(ProfileCategory::Navigation), smoothedMs(ProfileCategory::Render));
}

void DebugOverlay::refreshNavMesh(const engine::NavMeshWorld* world) {
    // The old pointer is only compared, never followed, so it may outlive its world. Losing the
    // world falls through once, to drop the triangles.
    if (world == navWorld_ && (!world || world->revision() == navRevision_)) return;
    navWorld_ = world;
    navTriangles_.clear();
    if (!world) return;
    navRevision_ = world->revision();
    world->debugTriangles(navCorners_);
    // Lifted a little so that the floor under it does not hide it.
    for (const glm::vec3& p : navCorners_)
        navTriangles_.push_back({p + glm::vec3(0.0f, 0.05f, 0.0f), NavColor});
}

void DebugOverlay::drawWorld(engine::Engine& engine, engine::Renderer& renderer, int width, int height) {
    if (!shown_) return;
    refreshNavMesh(engine::NavMeshWorld::active());
    areaLines_.clear();
    for (const PolygonLocation* area : engine.findObjectsOfType<PolygonLocation>()) {
        const auto& points = area->Points();
        if (points.size() < 2) continue;
        const glm::vec4 color = areaColor(area->Area());
        const engine::Transform& t = area->transform();
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec3& a = points[i];
            // The remainder joins the last point back to the first and closes the outline.
            const glm::vec3& b = points[(i + 1) % points.size()];
            // The points' own heights are ignored: the outline lies flat at the area's plane,
            // raised slightly in the area's local space before the transform.
            const float y = area->PlaneHeight() + 0.08f;
            areaLines_.push_back({t.transformPoint(glm::vec3(a.x, y, a.z)), color});
            areaLines_.push_back({t.transformPoint(glm::vec3(b.x, y, b.z)), color});
        }
    }
    renderer.drawDebug(navTriangles_, areaLines_, width, height);
}

void DebugOverlay::drawPanel(engine::Renderer& renderer, int width, int height) {
    if (!shown_) return;
    // The buffers start zeroed, so an empty first line means that no frame has been recorded yet.
    if (lines_[0][0] == '\0') formatLines();
    // Text scales with the window: a height of 1080 gives 19 pixels, and anything under 672 stays
    // at 12.
    const int pixels = std::max(12, height / 56);
    const float line = static_cast<float>(pixels) * 1.35f;
    const float margin = static_cast<float>(pixels) * 0.6f;
    const glm::vec2 min(margin, margin);
    const glm::vec2 max(std::min(static_cast<float>(width) - margin, static_cast<float>(pixels) * 28.0f),
                        margin * 2.0f + line * static_cast<float>(lines_.size()));
    renderer.drawOverlayPanel(min, max, {0.05f, 0.06f, 0.14f, 0.72f}, static_cast<float>(pixels) * 0.5f,
                              width, height);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Heights grow upwards here, so the first line starts under the panel's top edge and later
        // ones step down.
        const glm::vec2 topLeft(min.x + margin, max.y - margin - line * static_cast<float>(i));
        renderer.drawOverlayText(lines_[i].data(), topLeft, pixels, {1.0f, 1.0f, 1.0f, 1.0f}, width, height);
    }
}

}  // namespace hideaway
