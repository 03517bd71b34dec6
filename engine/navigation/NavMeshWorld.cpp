#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {

int liveObstacles = 0;

// Tile rebuilds per frame; one carve touches a handful of tiles, so this clears a burst of changes in a frame
// or two without letting a flood of them stall one.
constexpr int TileRebuildBudget = 32;
constexpr float PlaceHorizontal = NavMesh::PathSnapHorizontal;
constexpr float PlaceVertical = NavMesh::PathSnapVertical;
constexpr int MaxVisited = 16;
constexpr float ExternalMoveEpsilon = 1e-3f;
constexpr float RecarveYawDegrees = 5.0f;
// Carve changes remembered for agents to test their paths against; an agent that planned before the oldest
// one kept plans again.
constexpr size_t ChangeRingSize = 32;
// Paths passing this close to a changed hole plan again: a rebuilt tile may move the mesh edges next to the
// hole by a cell or so.
constexpr float ChangeMargin = 0.25f;
// Half size of the first, small box in which nearest polygons are looked for.
constexpr float NearBox = 0.1f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float yawDegrees(const glm::vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float wrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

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

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

struct NavMeshWorld::Impl {
    Impl() : query(dtAllocNavMeshQuery()) {}

    std::vector<NavMeshSurface*> surfaces;  // attached, the last one serves the scene
    NavMeshData* data = nullptr;
    std::unique_ptr<dtNavMeshQuery, nav::NavMeshFree> query;
    dtQueryFilter filter;
    int filterMask = NavMesh::AllAreas;

    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<dtObstacleRef> pendingRemovals;  // refused by a full request queue; retried each frame
    uint32_t revision = 1;
    bool carveWork = false;
    bool warnedObstacleLimit = false;
    Counters counters;

    // A carve (or a move of a hole: release and carve together) only concerns the paths that pass near it, so
    // each one is remembered with the revision that publishes it, and an agent whose path keeps clear of
    // every change since it planned keeps its path. Everything else (a new mesh, a hole given back for good,
    // rebuild work spread over frames) makes every agent plan again, as does a change that has left the ring.
    struct CarveChange {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        uint32_t revision = 0;
    };
    std::array<CarveChange, ChangeRingSize> changes{};
    size_t changeWrites = 0;
    uint32_t forgottenRevision = 0;  // the newest revision whose change has been overwritten
    uint32_t everyoneRevision = 1;   // the newest change that concerns every agent
    bool everyoneNext = false;       // the coming revision concerns every agent
    bool rebuildUnfinished = false;  // the tile cache still had work at the end of the last frame

    // Query buffers, reused by every call.
    dtPolyRef polys[nav::MaxPathPolys];
    float straight[nav::MaxPathPolys * 3];
    unsigned char straightFlags[nav::MaxPathPolys];
    dtPolyRef straightRefs[nav::MaxPathPolys];
    dtPolyRef visited[MaxVisited];

    const dtQueryFilter& filterFor(int areaMask) {
        if (areaMask != filterMask) {
            filter.setIncludeFlags(nav::includeFlagsFor(areaMask));
            filterMask = areaMask;
        }
        return filter;
    }

    // Detour ranks a polygon right under the point, within climb of it, above every other and takes the first
    // such one in its search order; every such polygon also lies in a box only a little taller than the
    // climb, searched in the same order. So when the small box finds one, it is the answer the full box would
    // give, at a fraction of the polygons tested. Points off the mesh fall through to the full box.
    dtPolyRef nearest(const glm::vec3& p, const glm::vec3& extents, const dtQueryFilter& f,
                      glm::vec3& out) const {
        dtPolyRef ref = 0;
        if (data) {
            const glm::vec3 small{NearBox, data->settings.agentClimb + NearBox, NearBox};
            if (extents.x >= small.x && extents.y >= small.y && extents.z >= small.z) {
                glm::vec3 point;
                bool over = false;
                if (dtStatusSucceed(query->findNearestPoly(&p.x, &small.x, &f, &ref, &point.x, &over)) &&
                    ref && over) {
                    const dtMeshTile* tile = nullptr;
                    const dtPoly* poly = nullptr;
                    data->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                    if (std::abs(p.y - point.y) - tile->header->walkableClimb <= 0.0f) {
                        out = point;
                        return ref;
                    }
                }
                ref = 0;
            }
        }
        if (dtStatusFailed(query->findNearestPoly(&p.x, &extents.x, &f, &ref, &out.x))) return 0;
        return ref;
    }

    // Carve changes.

    void recordChange(const glm::vec2& lo, const glm::vec2& hi) {
        CarveChange& slot = changes[changeWrites % ChangeRingSize];
        if (changeWrites >= ChangeRingSize) forgottenRevision = std::max(forgottenRevision, slot.revision);
        // Published by the next bump of the revision, at the end of this frame's carving.
        slot = {lo, hi, revision + 1};
        ++changeWrites;
    }

    // Whether the changes since the agent planned can touch its path.
    bool changesConcern(const NavMeshAgent& agent) const {
        const uint32_t planned = agent.plannedRevision_;
        if (planned < everyoneRevision || planned < forgottenRevision) return true;
        const auto& corners = agent.path_.corners;
        // A path that stops short of its goal or stands at it waiting may be opened by any change.
        if (corners.size() < 2 || agent.path_.status != NavMeshPathStatus::PathComplete) return true;
        const size_t kept = std::min(changeWrites, ChangeRingSize);
        for (size_t i = 0; i < kept; ++i) {
            const CarveChange& c = changes[(changeWrites - 1 - i) % ChangeRingSize];
            if (c.revision <= planned) break;
            const glm::vec2 lo = c.min - ChangeMargin, hi = c.max + ChangeMargin;
            for (size_t k = 1; k < corners.size(); ++k) {
                if (segmentTouchesRect(flat(corners[k - 1]), flat(corners[k]), lo, hi)) return true;
            }
        }
        return false;
    }

    // Mesh swaps.

    void forgetCarves(bool dataSurvives) {
        for (NavMeshObstacle* o : obstacles) {
            if (o->carvedRef_ == 0) continue;
            if (dataSurvives) data->cache->removeObstacle(o->carvedRef_);
            o->carvedRef_ = 0;
            --liveObstacles;
        }
        for (dtObstacleRef ref : pendingRemovals) {
            if (dataSurvives) data->cache->removeObstacle(ref);
        }
        pendingRemovals.clear();
        if (dataSurvives) {
            // The mesh may serve again later: leave it as it was built.
            bool done = false;
            for (int i = 0; i < 100000 && !done; ++i) data->cache->update(0, data->mesh.get(), &done);
        }
        carveWork = false;
    }

    void setData(NavMeshData* next, bool previousDying) {
        if (next == data) return;
        if (data) forgetCarves(!previousDying);
        data = next;
        if (data) query->init(data->mesh.get(), nav::MaxQueryNodes);
        ++revision;
        everyoneRevision = revision;
        everyoneNext = false;
        rebuildUnfinished = false;
        for (NavMeshAgent* a : agents) place(*a, a->transform().position(), false);
    }

    // Agents.

    bool place(NavMeshAgent& agent, const glm::vec3& at, bool warn) {
        agent.polyRef_ = 0;
        agent.onMesh_ = false;
        if (!data) return false;
        ++counters.placements;
        glm::vec3 point;
        const dtPolyRef ref = nearest(at, {PlaceHorizontal, PlaceVertical, PlaceHorizontal},
                                      filterFor(NavMesh::AllAreas), point);
        if (!ref) {
            if (warn) {
                Debug::warning(str("NavMeshAgent '", agent.name(), "' at (", at.x, ", ", at.y, ", ", at.z,
                                   ") is not close enough to the navmesh"));
            }
            return false;
        }
        agent.polyRef_ = ref;
        agent.meshPosition_ = point;
        agent.onMesh_ = true;
        agent.writtenPosition_ = agent.transform().position();
        if (!agent.path_.corners.empty()) agent.path_.corners[0] = point;
        return true;
    }

    void replan(NavMeshAgent& agent) {
        agent.plannedRevision_ = revision;
        if (agent.path_.corners.empty()) return;
        ++counters.replans;
        const NavMeshPathStatus before = agent.path_.status;
        if (!calculatePath(agent.meshPosition_, agent.target_, NavMesh::AllAreas, agent.path_)) {
            // Nowhere to go from here any more: stand and keep the goal for the next change.
            agent.path_.corners.assign(1, agent.meshPosition_);
            agent.path_.status = before;
        }
    }

    // Physics often only lifts or drops a walking body (gravity, the floor pushing back) without moving it
    // across: it still stands over the same polygon of the same floor, so neither its place on the mesh nor
    // its path changes, and re-placing and re-planning would only repeat the last frame's answer.
    bool settledOnSpot(NavMeshAgent& agent, const glm::vec3& now) {
        if (horizontalDistance(now, agent.writtenPosition_) > ExternalMoveEpsilon) return false;
        if (std::abs(now.y - agent.meshPosition_.y) > data->settings.agentClimb) return false;
        glm::vec3 closest;
        bool overPoly = false;
        if (dtStatusFailed(query->closestPointOnPoly(agent.polyRef_, &now.x, &closest.x, &overPoly)) ||
            !overPoly || horizontalDistance(closest, agent.meshPosition_) > ExternalMoveEpsilon) {
            return false;
        }
        agent.writtenPosition_ = now;
        return true;
    }

    // Contacts often shove a walking body a little sideways. When the straight step from where it stood on
    // the mesh to where it is now stays on the mesh, that is its new place, and its path still serves: it
    // heads for the same corner from a hand's breadth away. A step that leaves the mesh, or a long shove,
    // places it again from scratch and plans anew.
    bool followShove(NavMeshAgent& agent, const glm::vec3& now) {
        if (horizontalDistance(now, agent.writtenPosition_) >= agent.radius_) return false;
        const dtQueryFilter& f = filterFor(NavMesh::AllAreas);
        glm::vec3 result;
        int visitedCount = 0;
        if (dtStatusFailed(query->moveAlongSurface(agent.polyRef_, &agent.meshPosition_.x, &now.x, &f,
                                                   &result.x, visited, &visitedCount, MaxVisited)) ||
            horizontalDistance(result, now) > ExternalMoveEpsilon) {
            return false;
        }
        const dtPolyRef ref = visitedCount > 0 ? visited[visitedCount - 1] : agent.polyRef_;
        float h = result.y;
        if (dtStatusFailed(query->getPolyHeight(ref, &result.x, &h)) ||
            std::abs(now.y - h) > data->settings.agentClimb) {
            return false;
        }
        agent.polyRef_ = ref;
        agent.meshPosition_ = {result.x, h, result.z};
        agent.writtenPosition_ = now;
        if (!agent.path_.corners.empty()) agent.path_.corners[0] = agent.meshPosition_;
        return true;
    }

    void stopMoving(NavMeshAgent& agent) {
        agent.velocity_ = glm::vec3(0.0f);
        agent.desiredVelocity_ = glm::vec3(0.0f);
        agent.currentSpeed_ = 0.0f;
    }

    void stepAgent(NavMeshAgent& agent, float dt) {
        if (!agent.onMesh_ && !place(agent, agent.transform().position(), false)) {
            stopMoving(agent);
            return;
        }
        const glm::vec3 now = agent.transform().position();
        if (glm::length(now - agent.writtenPosition_) > ExternalMoveEpsilon && !settledOnSpot(agent, now) &&
            !followShove(agent, now)) {
            // Someone else moved the object: continue from there.
            if (!place(agent, now, false)) {
                stopMoving(agent);
                return;
            }
            agent.plannedRevision_ = 0;
        }
        if (agent.plannedRevision_ != revision) {
            if (!query->isValidPolyRef(agent.polyRef_, &filterFor(NavMesh::AllAreas)) &&
                !place(agent, agent.meshPosition_, false)) {
                stopMoving(agent);
                return;
            }
            if (changesConcern(agent)) {
                replan(agent);
            } else {
                agent.plannedRevision_ = revision;
            }
        }

        auto& corners = agent.path_.corners;
        if (corners.empty() || agent.isStopped_) {
            stopMoving(agent);
            return;
        }
        if (dt <= 0.0f) {
            // Frozen time: standing, but ready to go on at the same pace.
            agent.velocity_ = glm::vec3(0.0f);
            return;
        }
        corners[0] = agent.meshPosition_;
        const float slack = agent.remainingDistance() - agent.stoppingDistance_;
        if (slack <= 1e-4f) {
            stopMoving(agent);
            return;
        }

        float targetSpeed = std::max(agent.speed_, 0.0f);
        if (agent.autoBraking_ && agent.acceleration_ > 0.0f)
            targetSpeed = std::min(targetSpeed, std::sqrt(2.0f * agent.acceleration_ * slack));
        if (agent.acceleration_ > 0.0f && agent.currentSpeed_ < targetSpeed) {
            agent.currentSpeed_ = std::min(targetSpeed, agent.currentSpeed_ + agent.acceleration_ * dt);
        } else {
            agent.currentSpeed_ = targetSpeed;
        }
        float left = std::min(agent.currentSpeed_ * dt, slack);

        // Walk the corners by this frame's step.
        const glm::vec3 from = agent.meshPosition_;
        glm::vec3 goal = from;
        size_t reached = 1;
        while (reached < corners.size()) {
            const glm::vec3 seg = corners[reached] - goal;
            const float d = glm::length(seg);
            if (d <= left) {
                left -= d;
                goal = corners[reached];
                ++reached;
                continue;
            }
            goal += seg * (left / d);
            break;
        }
        const glm::vec3 heading = (reached < corners.size() ? corners[reached] : goal) - from;

        glm::vec3 result;
        int visitedCount = 0;
        const dtQueryFilter& f = filterFor(NavMesh::AllAreas);
        if (dtStatusFailed(query->moveAlongSurface(agent.polyRef_, &from.x, &goal.x, &f, &result.x, visited,
                                                   &visitedCount, MaxVisited))) {
            place(agent, from, false);
            stopMoving(agent);
            return;
        }
        if (visitedCount > 0) agent.polyRef_ = visited[visitedCount - 1];
        float h = result.y;
        if (dtStatusSucceed(query->getPolyHeight(agent.polyRef_, &result.x, &h))) result.y = h;

        if (horizontalDistance(result, goal) > 1e-3f) {
            // Something stands in the way now: plan again next frame from where we stopped.
            agent.plannedRevision_ = 0;
        } else {
            // Passed corners go; the last one stays, it is the destination.
            const size_t passed = std::min(reached, corners.size() - 1);
            if (passed > 1)
                corners.erase(corners.begin() + 1, corners.begin() + static_cast<std::ptrdiff_t>(passed));
        }
        corners[0] = result;
        agent.meshPosition_ = result;
        agent.velocity_ = (result - from) / dt;
        const float headingLength = glm::length(heading);
        agent.desiredVelocity_ =
            headingLength > 1e-6f ? heading * (targetSpeed / headingLength) : glm::vec3(0.0f);

        Transform& t = agent.transform();
        t.setPosition(result);
        if (agent.updateRotation_ && glm::length(glm::vec2(heading.x, heading.z)) > 1e-4f) {
            const float delta = wrapDegrees(yawDegrees(heading) - yawDegrees(t.forward()));
            const float maxTurn = std::max(agent.angularSpeed_, 0.0f) * dt;
            const float turn = std::clamp(delta, -maxTurn, maxTurn);
            if (turn != 0.0f)
                t.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * t.rotation());
        }
        agent.writtenPosition_ = t.position();
    }

    // Obstacles.

    struct ObstaclePose {
        glm::vec3 position;
        float yaw;
    };

    static ObstaclePose poseOf(const NavMeshObstacle& o) {
        const Transform& t = o.transform();
        return {t.transformPoint(o.center_), yawDegrees(t.forward())};
    }

    // Gives the hole back. A hole given back for good may open a way anywhere: every agent plans again. The
    // world's own re-cuts record what they change instead (moved = true).
    void release(NavMeshObstacle& o, bool moved = false) {
        if (o.carvedRef_ == 0) return;
        if (data) {
            if (dtStatusFailed(data->cache->removeObstacle(o.carvedRef_)))
                pendingRemovals.push_back(o.carvedRef_);
            carveWork = true;
            if (!moved) everyoneNext = true;
            ++counters.releases;
        }
        o.carvedRef_ = 0;
        --liveObstacles;
    }

    bool carve(NavMeshObstacle& o, const ObstaclePose& pose) {
        const NavMeshBuildSettings& s = data->settings;
        const Transform& t = o.transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        // Reach a little below the base so the floor under it is always cut.
        const float below = s.agentClimb + s.cellHeight;
        dtObstacleRef ref = 0;
        dtStatus status;
        glm::vec2 reach{0.0f};  // half size of the hole's x, z bounds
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
                status = data->cache->addBoxObstacle(&lo.x, &hi.x, &ref);
                reach = {e.x, e.z};
            } else {
                status = data->cache->addBoxObstacle(&center.x, &extents.x, glm::radians(pose.yaw), &ref);
                const float c = std::abs(std::cos(glm::radians(pose.yaw)));
                const float n = std::abs(std::sin(glm::radians(pose.yaw)));
                reach = {c * extents.x + n * extents.z, n * extents.x + c * extents.z};
            }
        } else {
            const float r = std::abs(o.radius_) * std::max(scale.x, scale.z) + s.agentRadius;
            const float h = std::abs(o.height_) * scale.y;
            const glm::vec3 base = pose.position - glm::vec3(0.0f, h * 0.5f + below, 0.0f);
            status = data->cache->addObstacle(&base.x, r, h + below, &ref);
            reach = {r, r};
        }
        if (dtStatusFailed(status)) {
            if ((status & DT_OUT_OF_MEMORY) && !warnedObstacleLimit) {
                warnedObstacleLimit = true;
                Debug::warning(str("NavMeshObstacle '", o.name(), "': the navmesh holds at most ",
                                   s.maxObstacles, " carving obstacles; it waits for a free slot"));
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

    void updateObstacles(float dt) {
        if (!data) return;
        for (size_t i = 0; i < pendingRemovals.size();) {
            if (dtStatusSucceed(data->cache->removeObstacle(pendingRemovals[i]))) {
                pendingRemovals.erase(pendingRemovals.begin() + static_cast<std::ptrdiff_t>(i));
                carveWork = true;
                everyoneNext = true;
            } else {
                ++i;
            }
        }
        for (NavMeshObstacle* o : obstacles) {
            const ObstaclePose pose = poseOf(*o);
            if (glm::length(pose.position - o->restPosition_) > o->carvingMoveThreshold_) {
                o->restPosition_ = pose.position;
                o->stillTime_ = 0.0f;
            } else {
                o->stillTime_ += dt;
            }
            const bool wanted =
                o->carving_ && (!o->carveOnlyStationary_ || o->stillTime_ >= o->carvingTimeToStationary_);
            bool recut = false;
            glm::vec2 lo{0.0f}, hi{0.0f};
            if (o->carvedRef_ != 0) {
                const bool moved =
                    glm::length(pose.position - o->carvedPosition_) > o->carvingMoveThreshold_ ||
                    std::abs(wrapDegrees(pose.yaw - o->carvedYaw_)) > RecarveYawDegrees;
                if (!wanted || moved || o->shapeChanged_) {
                    recut = wanted;
                    lo = o->carvedMin_;
                    hi = o->carvedMax_;
                    release(*o, recut);
                }
            }
            if (o->carvedRef_ == 0 && wanted) {
                if (carve(*o, pose)) {
                    // A moved hole: one change covering where it was and where it is.
                    recordChange(recut ? glm::min(lo, o->carvedMin_) : o->carvedMin_,
                                 recut ? glm::max(hi, o->carvedMax_) : o->carvedMax_);
                } else if (recut) {
                    everyoneNext = true;
                }
            }
        }
        if (!carveWork) return;
        // The tile cache gathers every request made since its last batch and rebuilds each touched tile once,
        // so a hole moved this frame (given back and cut again) costs one rebuild of the tiles under it.
        const bool continuing = rebuildUnfinished;
        bool done = false;
        for (int i = 0; i < TileRebuildBudget && !done; ++i) {
            data->cache->update(0, data->mesh.get(), &done);
            ++counters.tileSteps;
        }
        if (done) carveWork = false;
        ++revision;
        // Work spread over frames changes tiles that no single change's bounds describe.
        if (everyoneNext || continuing || !done) everyoneRevision = revision;
        everyoneNext = false;
        rebuildUnfinished = !done;
    }

    // Queries.

    bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
        path.corners.clear();
        path.status = NavMeshPathStatus::PathInvalid;
        if (!data) return false;
        if (!finite(from) || !finite(to)) {
            Debug::warning("NavMesh.calculatePath: a non-finite end point");
            return false;
        }
        const dtQueryFilter& f = filterFor(areaMask);
        const glm::vec3 extents{NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical,
                                NavMesh::PathSnapHorizontal};
        glm::vec3 start, end;
        const dtPolyRef startRef = nearest(from, extents, f, start);
        if (!startRef) return false;
        const dtPolyRef endRef = nearest(to, extents, f, end);
        if (!endRef) return false;
        int count = 0;
        const dtStatus status =
            query->findPath(startRef, endRef, &start.x, &end.x, &f, polys, &count, nav::MaxPathPolys);
        if (dtStatusFailed(status) || count == 0) return false;
        const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
        if (partial) query->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
        int corners = 0;
        if (dtStatusFailed(query->findStraightPath(&start.x, &end.x, polys, count, straight, straightFlags,
                                                   straightRefs, &corners, nav::MaxPathPolys)) ||
            corners == 0) {
            return false;
        }
        path.corners.resize(static_cast<size_t>(corners));
        for (int i = 0; i < corners; ++i) {
            path.corners[static_cast<size_t>(i)] = {straight[i * 3], straight[i * 3 + 1],
                                                    straight[i * 3 + 2]};
        }
        path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
        return true;
    }

    bool samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
        hit = NavMeshHit{};
        if (!data) return false;
        if (!finite(source)) {
            Debug::warning("NavMesh.samplePosition: a non-finite source point");
            return false;
        }
        const bool unlimited = !std::isfinite(maxDistance) || maxDistance <= 0.0f;
        const glm::vec3 extents =
            unlimited
                ? glm::max(glm::abs(source - data->boundsMin), glm::abs(data->boundsMax - source)) + 1.0f
                : glm::vec3(maxDistance);
        glm::vec3 point;
        const dtPolyRef ref = nearest(source, extents, filterFor(areaMask), point);
        if (!ref) return false;
        const float distance = glm::length(point - source);
        if (!unlimited && distance > maxDistance) return false;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        data->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
        hit.position = point;
        hit.distance = distance;
        hit.mask = 1 << poly->getArea();
        hit.hit = true;
        return true;
    }

    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
        hit = NavMeshHit{};
        if (!data) return false;
        if (!finite(from) || !finite(to)) {
            Debug::warning("NavMesh.raycast: a non-finite end point");
            return false;
        }
        const dtQueryFilter& f = filterFor(areaMask);
        glm::vec3 start;
        const dtPolyRef startRef = nearest(
            from, {NavMesh::PathSnapHorizontal, NavMesh::PathSnapVertical, NavMesh::PathSnapHorizontal}, f,
            start);
        if (!startRef) return false;
        float t = 0.0f;
        glm::vec3 normal{0.0f};
        int count = 0;
        if (dtStatusFailed(query->raycast(startRef, &start.x, &to.x, &f, &t, &normal.x, polys, &count,
                                          nav::MaxPathPolys))) {
            return false;
        }
        if (t == FLT_MAX) {
            hit.position = to;
            hit.distance = glm::length(to - start);
            return false;
        }
        hit.position = start + (to - start) * t;
        hit.normal = normal;
        hit.distance = glm::length(hit.position - start);
        hit.mask = 1;
        hit.hit = true;
        return true;
    }
};

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {}

NavMeshWorld::~NavMeshWorld() {
    // Normally every component has gone before its scene's modules; these cover objects moved between scenes.
    for (NavMeshAgent* a : impl_->agents) {
        a->world_ = nullptr;
        a->onMesh_ = false;
        a->polyRef_ = 0;
    }
    for (NavMeshObstacle* o : impl_->obstacles) {
        if (o->carvedRef_ != 0) --liveObstacles;
        o->carvedRef_ = 0;
        o->world_ = nullptr;
    }
    for (NavMeshSurface* s : impl_->surfaces) s->world_ = nullptr;
}

NavMeshWorld* NavMeshWorld::active() {
    Engine* engine = Engine::tryGet();
    return engine ? engine->activeScene().findModule<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::advance(float deltaTime) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    Impl& w = *impl_;
    w.updateObstacles(deltaTime);
    if (!w.data) return;
    for (size_t i = 0; i < w.agents.size(); ++i) w.stepAgent(*w.agents[i], deltaTime);
}

void NavMeshWorld::debugTriangles(std::vector<glm::vec3>& out) const {
    out.clear();
    const NavMeshData* data = impl_->data;
    if (!data || !data->mesh) return;
    const dtNavMesh& mesh = *data->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) continue;
            auto corner = [&](int v) {
                const float* at = &tile->verts[poly.verts[v] * 3];
                return glm::vec3(at[0], at[1], at[2]);
            };
            if (!tile->detailMeshes) {
                for (int v = 2; v < poly.vertCount; ++v)
                    out.insert(out.end(), {corner(0), corner(v - 1), corner(v)});
                continue;
            }
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int k = 0; k < detail.triCount; ++k) {
                const unsigned char* tri = &tile->detailTris[(detail.triBase + static_cast<unsigned>(k)) * 4];
                for (int v = 0; v < 3; ++v) {
                    if (tri[v] < poly.vertCount) {
                        out.push_back(corner(tri[v]));
                    } else {
                        const float* at = &tile->detailVerts[(detail.vertBase + tri[v] - poly.vertCount) * 3];
                        out.emplace_back(at[0], at[1], at[2]);
                    }
                }
            }
        }
    }
}

const NavMeshData* NavMeshWorld::currentData() const {
    return impl_->data;
}

bool NavMeshWorld::hasMesh() const {
    return impl_->data != nullptr;
}

const NavMeshSurface* NavMeshWorld::surface() const {
    return impl_->surfaces.empty() ? nullptr : impl_->surfaces.back();
}

int NavMeshWorld::tileCount() const {
    return impl_->data ? impl_->data->tileCount() : 0;
}
int NavMeshWorld::polygonCount() const {
    return impl_->data ? impl_->data->polygonCount() : 0;
}

int NavMeshWorld::obstacleCount() const {
    return static_cast<int>(std::count_if(impl_->obstacles.begin(), impl_->obstacles.end(),
                                          [](const NavMeshObstacle* o) { return o->carvedRef_ != 0; }));
}

int NavMeshWorld::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}
uint32_t NavMeshWorld::revision() const {
    return impl_->revision;
}
const NavMeshWorld::Counters& NavMeshWorld::counters() const {
    return impl_->counters;
}
bool NavMeshWorld::upToDate() const {
    return !impl_->carveWork && impl_->pendingRemovals.empty();
}

bool NavMeshWorld::calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                 NavMeshPath& path) {
    return impl_->calculatePath(from, to, areaMask, path);
}

bool NavMeshWorld::samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    return impl_->samplePosition(source, hit, maxDistance, areaMask);
}

bool NavMeshWorld::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    return impl_->raycast(from, to, hit, areaMask);
}

int NavMeshWorld::liveMeshCount() {
    return nav::liveMeshCount();
}
int NavMeshWorld::liveObstacleCount() {
    return liveObstacles;
}

void NavMeshWorld::attachSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    list.push_back(&surface);
    surface.world_ = this;
    impl_->setData(surface.data_.get(), false);
}

void NavMeshWorld::detachSurface(NavMeshSurface& surface) {
    auto& list = impl_->surfaces;
    const bool wasServing = !list.empty() && list.back() == &surface;
    list.erase(std::remove(list.begin(), list.end(), &surface), list.end());
    surface.world_ = nullptr;
    if (wasServing) impl_->setData(list.empty() ? nullptr : list.back()->data_.get(), false);
}

void NavMeshWorld::replaceSurfaceData(NavMeshSurface& surface, NavMeshData* fresh) {
    auto& list = impl_->surfaces;
    if (!list.empty() && list.back() == &surface) impl_->setData(fresh, true);
}

void NavMeshWorld::addAgent(NavMeshAgent& agent) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &agent) == impl_->agents.end())
        impl_->agents.push_back(&agent);
    agent.world_ = this;
    agent.plannedRevision_ = impl_->revision;
    impl_->place(agent, agent.transform().position(), impl_->data != nullptr);
}

void NavMeshWorld::removeAgent(NavMeshAgent& agent) {
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
    agent.world_ = nullptr;
    agent.onMesh_ = false;
    agent.polyRef_ = 0;
}

void NavMeshWorld::addObstacle(NavMeshObstacle& obstacle) {
    if (std::find(impl_->obstacles.begin(), impl_->obstacles.end(), &obstacle) == impl_->obstacles.end())
        impl_->obstacles.push_back(&obstacle);
    obstacle.world_ = this;
    obstacle.restPosition_ = Impl::poseOf(obstacle).position;
    obstacle.stillTime_ = 0.0f;
}

void NavMeshWorld::removeObstacle(NavMeshObstacle& obstacle) {
    impl_->release(obstacle);
    auto& list = impl_->obstacles;
    list.erase(std::remove(list.begin(), list.end(), &obstacle), list.end());
    obstacle.world_ = nullptr;
}

bool NavMeshWorld::agentPlan(NavMeshAgent& agent, const glm::vec3& target, NavMeshPath& out) {
    return impl_->calculatePath(agent.meshPosition_, target, NavMesh::AllAreas, out);
}

bool NavMeshWorld::agentWarp(NavMeshAgent& agent, const glm::vec3& position) {
    if (!impl_->data) return false;
    glm::vec3 point;
    const dtPolyRef ref = impl_->nearest(position, {PlaceHorizontal, PlaceVertical, PlaceHorizontal},
                                         impl_->filterFor(NavMesh::AllAreas), point);
    if (!ref) return false;
    agent.polyRef_ = ref;
    agent.meshPosition_ = point;
    agent.onMesh_ = true;
    agent.transform().setPosition(point);
    agent.writtenPosition_ = agent.transform().position();
    agent.plannedRevision_ = impl_->revision;
    return true;
}

}  // namespace engine
