#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/internal/NavMath.h"
#include "engine/navigation/internal/NavMeshWorldImpl.h"

namespace engine {

using nav::flat;

namespace {

// Tile rebuilds per frame; one carve touches a handful of tiles, so this clears a burst of changes in a frame
// or two without letting a flood of them stall one.
constexpr int TileRebuildBudget = 32;
constexpr float RecarveYawDegrees = 5.0f;
// Paths passing this close to a changed hole plan again: a rebuilt tile may move the mesh edges next to the
// hole by a cell or so.
constexpr float ChangeMargin = 0.25f;

// Whether the segment a-b (on the floor plane) touches the rectangle lo-hi.
bool segmentTouchesRect(const glm::vec2& a, const glm::vec2& b, const glm::vec2& lo, const glm::vec2& hi) {
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float enter = (lo[axis] - a[axis]) / d[axis];
        float leave = (hi[axis] - a[axis]) / d[axis];
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

int NavMeshWorld::Impl::liveObstacles = 0;

NavMeshWorld::Impl::ObstaclePose NavMeshWorld::Impl::poseOf(const NavMeshObstacle& o) {
    const Transform& t = o.transform();
    return {t.transformPoint(o.center_), nav::yawDegrees(t.forward())};
}

// Each frame: retry the removals the tile cache refused, cut, move or give back every obstacle's hole, then
// rebuild a bounded number of the tiles those changes touched.
void NavMeshWorld::Impl::updateObstacles(float dt) {
    if (!data) return;
    retryPendingRemovals();
    for (NavMeshObstacle* o : obstacles) updateCarve(*o, dt);
    if (!carveWork) return;
    runTileRebuilds();
}

void NavMeshWorld::Impl::retryPendingRemovals() {
    for (size_t i = 0; i < pendingRemovals.size();) {
        if (dtStatusSucceed(carver.remove(pendingRemovals[i]))) {
            pendingRemovals.erase(pendingRemovals.begin() + static_cast<std::ptrdiff_t>(i));
            carveWork = true;
            everyoneNext = true;
        } else {
            ++i;
        }
    }
}

// Tracks how long the obstacle has stood still; whether it should have its hole now.
bool NavMeshWorld::Impl::wantsHole(NavMeshObstacle& o, const ObstaclePose& pose, float dt) {
    if (glm::length(pose.position - o.restPosition_) > o.carvingMoveThreshold_) {
        o.restPosition_ = pose.position;
        o.stillTime_ = 0.0f;
    } else {
        o.stillTime_ += dt;
    }
    return o.carving_ && (!o.carveOnlyStationary_ || o.stillTime_ >= o.carvingTimeToStationary_);
}

void NavMeshWorld::Impl::updateCarve(NavMeshObstacle& o, float dt) {
    const ObstaclePose pose = poseOf(o);
    const bool wanted = wantsHole(o, pose, dt);
    bool recut = false;
    glm::vec2 lo{0.0f}, hi{0.0f};
    if (o.carvedRef_ != 0) {
        const bool moved = glm::length(pose.position - o.carvedPosition_) > o.carvingMoveThreshold_ ||
                           std::abs(nav::wrapDegrees(pose.yaw - o.carvedYaw_)) > RecarveYawDegrees;
        if (!wanted || moved || o.shapeChanged_) {
            recut = wanted;
            lo = o.carvedMin_;
            hi = o.carvedMax_;
            release(o, recut);
        }
    }
    if (o.carvedRef_ != 0 || !wanted) return;
    if (carve(o, pose)) {
        // A moved hole: one change covering where it was and where it is.
        recordChange(recut ? glm::min(lo, o.carvedMin_) : o.carvedMin_,
                     recut ? glm::max(hi, o.carvedMax_) : o.carvedMax_);
    } else if (recut) {
        everyoneNext = true;
    }
}

// The tile cache gathers every request made since its last batch and rebuilds each touched tile once, so a
// hole moved this frame (given back and cut again) costs one rebuild of the tiles under it.
void NavMeshWorld::Impl::runTileRebuilds() {
    const bool continuing = rebuildUnfinished;
    bool done = false;
    for (int i = 0; i < TileRebuildBudget && !done; ++i) {
        carver.update(done);
        ++counters.tileSteps;
    }
    if (done) carveWork = false;
    ++revision;
    // Work spread over frames changes tiles that no single change's bounds describe.
    if (everyoneNext || continuing || !done) everyoneRevision = revision;
    everyoneNext = false;
    rebuildUnfinished = !done;
}

// Gives the hole back. A hole given back for good may open a way anywhere: every agent plans again. The
// world's own re-cuts record what they change instead (moved = true).
void NavMeshWorld::Impl::release(NavMeshObstacle& o, bool moved) {
    if (o.carvedRef_ == 0) return;
    if (data) {
        if (dtStatusFailed(carver.remove(o.carvedRef_))) pendingRemovals.push_back(o.carvedRef_);
        carveWork = true;
        if (!moved) everyoneNext = true;
        ++counters.releases;
    }
    o.carvedRef_ = 0;
    --liveObstacles;
}

// Asks the tile cache for the obstacle's hole, widened by the agent radius: reach is set to the half size of
// its x, z bounds.
dtStatus NavMeshWorld::Impl::requestHole(const NavMeshObstacle& o, const ObstaclePose& pose,
                                         dtObstacleRef& ref, glm::vec2& reach) {
    const NavMeshBuildSettings& s = data->settings;
    const Transform& t = o.transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    // Reach a little below the base so the floor under it is always cut.
    const float below = s.agentClimb + s.cellHeight;
    dtStatus status;
    if (o.shape_ == NavMeshObstacle::Shape::Box) {
        const glm::vec3 half = glm::abs(o.size_) * scale * 0.5f;
        const glm::vec3 extents{half.x + s.agentRadius, half.y + below * 0.5f, half.z + s.agentRadius};
        const glm::vec3 center = pose.position - glm::vec3(0.0f, below * 0.5f, 0.0f);
        const float snapped = std::round(pose.yaw / 90.0f) * 90.0f;
        if (std::abs(pose.yaw - snapped) < 0.5f) {
            // Axis-aligned in effect: the cheaper, exact box.
            const bool swap = static_cast<int>(std::lround(snapped / 90.0f)) % 2 != 0;
            const glm::vec3 e = swap ? glm::vec3(extents.z, extents.y, extents.x) : extents;
            const glm::vec3 lo = center - e, hi = center + e;
            status = carver.addBox(&lo.x, &hi.x, ref);
            reach = {e.x, e.z};
        } else {
            status = carver.addOrientedBox(&center.x, &extents.x, glm::radians(pose.yaw), ref);
            const float c = std::abs(std::cos(glm::radians(pose.yaw)));
            const float n = std::abs(std::sin(glm::radians(pose.yaw)));
            reach = {c * extents.x + n * extents.z, n * extents.x + c * extents.z};
        }
    } else {
        const float r = std::abs(o.radius_) * std::max(scale.x, scale.z) + s.agentRadius;
        const float h = std::abs(o.height_) * scale.y;
        const glm::vec3 base = pose.position - glm::vec3(0.0f, h * 0.5f + below, 0.0f);
        status = carver.addCylinder(&base.x, r, h + below, ref);
        reach = {r, r};
    }
    return status;
}

bool NavMeshWorld::Impl::carve(NavMeshObstacle& o, const ObstaclePose& pose) {
    dtObstacleRef ref = 0;
    glm::vec2 reach{0.0f};
    const dtStatus status = requestHole(o, pose, ref, reach);
    if (dtStatusFailed(status)) {
        if ((status & DT_OUT_OF_MEMORY) && !warnedObstacleLimit) {
            warnedObstacleLimit = true;
            Debug::warning(str("NavMeshObstacle '", o.name(), "': the navmesh holds at most ",
                               data->settings.maxObstacles, " carving obstacles; it waits for a free slot"));
        }
        return false;  // a full request queue: tried again next frame
    }
    o.carvedRef_ = ref;
    o.carvedPosition_ = pose.position;
    o.carvedYaw_ = pose.yaw;
    o.carvedMin_ = flat(pose.position) - reach;
    o.carvedMax_ = flat(pose.position) + reach;
    o.shapeChanged_ = false;
    ++liveObstacles;
    ++counters.carves;
    carveWork = true;
    return true;
}

void NavMeshWorld::Impl::forgetCarves(bool dataSurvives) {
    for (NavMeshObstacle* o : obstacles) {
        if (o->carvedRef_ == 0) continue;
        if (dataSurvives) carver.remove(o->carvedRef_);
        o->carvedRef_ = 0;
        --liveObstacles;
    }
    for (dtObstacleRef ref : pendingRemovals) {
        if (dataSurvives) carver.remove(ref);
    }
    pendingRemovals.clear();
    if (dataSurvives) {
        // The mesh may serve again later: leave it as it was built.
        bool done = false;
        for (int i = 0; i < 100000 && !done; ++i) carver.update(done);
    }
    carveWork = false;
}

void NavMeshWorld::Impl::recordChange(const glm::vec2& lo, const glm::vec2& hi) {
    CarveChange& slot = changes[changeWrites % nav::ChangeRingSize];
    if (changeWrites >= nav::ChangeRingSize) forgottenRevision = std::max(forgottenRevision, slot.revision);
    // Published by the next bump of the revision, at the end of this frame's carving.
    slot = {lo, hi, revision + 1};
    ++changeWrites;
}

// Whether the changes since the agent planned can touch its path.
bool NavMeshWorld::Impl::changesConcern(const NavMeshAgent& agent) const {
    const uint32_t planned = agent.plannedRevision_;
    if (planned < everyoneRevision || planned < forgottenRevision) return true;
    const auto& corners = agent.path_.corners;
    // A path that stops short of its goal or stands at it waiting may be opened by any change.
    if (corners.size() < 2 || agent.path_.status != NavMeshPathStatus::PathComplete) return true;
    const size_t kept = std::min(changeWrites, nav::ChangeRingSize);
    for (size_t i = 0; i < kept; ++i) {
        const CarveChange& c = changes[(changeWrites - 1 - i) % nav::ChangeRingSize];
        if (c.revision <= planned) break;
        const glm::vec2 lo = c.min - ChangeMargin, hi = c.max + ChangeMargin;
        for (size_t k = 1; k < corners.size(); ++k) {
            if (segmentTouchesRect(flat(corners[k - 1]), flat(corners[k]), lo, hi)) return true;
        }
    }
    return false;
}

}  // namespace engine
