#pragma once

// Internal to the navigation module: the state behind a NavMeshWorld. Its parts live in NavMeshWorld.cpp
// (mesh swaps), WorldQueries.cpp (paths and sampling), WorldAgentStep.cpp (moving the agents) and
// WorldCarving.cpp (obstacles and the tile rebuilds they cause).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationAllocator.h"
#include "engine/navigation/internal/NavMeshData.h"
#include "engine/navigation/internal/TileCarver.h"

namespace engine {

namespace nav {

// Half size of the box in which agents are looked up on the mesh.
constexpr float PlaceHorizontal = NavMesh::PathSnapHorizontal;
constexpr float PlaceVertical = NavMesh::PathSnapVertical;
// Polygons one move along the surface may pass through.
constexpr int MaxVisited = 16;
// Carve changes remembered for agents to test their paths against; an agent that planned before the oldest
// one kept plans again.
constexpr size_t ChangeRingSize = 32;
// Answers kept for asking again while the mesh stays as it is: plans with at most RecalledCorners corners,
// and nearest polygons.
constexpr size_t RecalledPaths = 8;
constexpr size_t RecalledCorners = 32;
constexpr size_t RecalledNearest = 8;

}  // namespace nav

struct NavMeshWorld::Impl {
    Impl() : query((ensureNavigationPool(), dtAllocNavMeshQuery())) {}

    // Carved obstacles alive in the whole process.
    static int liveObstacles;

    std::vector<NavMeshSurface*> surfaces;  // attached, the last one serves the scene
    NavMeshData* data = nullptr;
    std::unique_ptr<dtNavMeshQuery, nav::NavMeshFree> query;
    dtQueryFilter filter;
    int filterMask = NavMesh::AllAreas;

    nav::TileCarver carver;  // the holes in data's mesh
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
    std::array<CarveChange, nav::ChangeRingSize> changes{};
    size_t changeWrites = 0;
    uint32_t forgottenRevision = 0;  // the newest revision whose change has been overwritten
    uint32_t everyoneRevision = 1;   // the newest change that concerns every agent
    bool everyoneNext = false;       // the coming revision concerns every agent
    bool rebuildUnfinished = false;  // the tile cache still had work at the end of the last frame

    // The same question asked again of an unchanged mesh gets the answer Detour gave the first time, which is
    // what it would give again: its searches depend only on the mesh and the question. Asked again happens a
    // lot: an agent told twice in one frame to go where it is told every physics step, a bot standing still,
    // a goal planned to from one place after another. Entries are stamped with the revision they were found
    // at; revision 0 is never served.
    struct RecalledPath {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        int areaMask = 0;
        uint32_t revision = 0;
        bool found = false;
        NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
        uint32_t cornerCount = 0;
        std::array<glm::vec3, nav::RecalledCorners> corners{};
    };
    struct RecalledNearest {
        glm::vec3 point{0.0f};
        glm::vec3 extents{0.0f};
        uint32_t filterFlags = 0;  // include flags, exclude flags
        uint32_t revision = 0;
        dtPolyRef ref = 0;
        glm::vec3 found{0.0f};
    };
    std::array<RecalledPath, nav::RecalledPaths> recalledPaths{};
    size_t recalledPathNext = 0;
    std::array<RecalledNearest, nav::RecalledNearest> recalledNearest{};
    size_t recalledNearestNext = 0;

    // Query buffers, reused by every call.
    dtPolyRef polys[nav::MaxPathPolys];
    float straight[nav::MaxPathPolys * 3];
    unsigned char straightFlags[nav::MaxPathPolys];
    dtPolyRef straightRefs[nav::MaxPathPolys];
    dtPolyRef visited[nav::MaxVisited];

    // Mesh swaps (NavMeshWorld.cpp).
    void setData(NavMeshData* next, bool previousDying);

    // Queries (WorldQueries.cpp).
    const dtQueryFilter& filterFor(int areaMask);
    dtPolyRef nearest(const glm::vec3& p, const glm::vec3& extents, const dtQueryFilter& f, glm::vec3& out);
    dtPolyRef searchNearest(const glm::vec3& p, const glm::vec3& extents, const dtQueryFilter& f,
                            glm::vec3& out) const;
    bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
    bool planPath(const glm::vec3& from, const glm::vec3& to, const dtQueryFilter& f, NavMeshPath& path);
    bool samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask);
    void raycasts(const glm::vec3& from, std::span<const glm::vec3> ends, std::span<NavMeshHit> hits,
                  int areaMask);
    // The Detour walk of raycast from a start already on the mesh.
    bool raycastFrom(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& to, const dtQueryFilter& f,
                     NavMeshHit& hit);

    // Agents (WorldAgentStep.cpp).
    bool place(NavMeshAgent& agent, const glm::vec3& at, bool warn);
    void stepAgent(NavMeshAgent& agent, float dt);
    bool placeIfOffMesh(NavMeshAgent& agent);
    bool followExternalMove(NavMeshAgent& agent);
    bool settledOnSpot(NavMeshAgent& agent, const glm::vec3& now);
    bool followShove(NavMeshAgent& agent, const glm::vec3& now);
    bool refreshPath(NavMeshAgent& agent);
    void replan(NavMeshAgent& agent);
    bool walksThisFrame(NavMeshAgent& agent, float dt, float& slack);
    void dropPassedCorners(NavMeshAgent& agent, const glm::vec3& goal, size_t reached,
                           const glm::vec3& result);
    static void applyMove(NavMeshAgent& agent, const glm::vec3& from, const glm::vec3& result,
                          const glm::vec3& heading, float targetSpeed, float dt);
    bool moveAlongMesh(NavMeshAgent& agent, const glm::vec3& from, const glm::vec3& goal, glm::vec3& result);
    static void stopMoving(NavMeshAgent& agent);

    // Carving (WorldCarving.cpp).
    struct ObstaclePose {
        glm::vec3 position;
        float yaw;
    };
    static ObstaclePose poseOf(const NavMeshObstacle& o);
    void updateObstacles(float dt);
    void retryPendingRemovals();
    bool wantsHole(NavMeshObstacle& o, const ObstaclePose& pose, float dt);
    void updateCarve(NavMeshObstacle& o, float dt);
    void runTileRebuilds();
    bool carve(NavMeshObstacle& o, const ObstaclePose& pose);
    dtStatus requestHole(const NavMeshObstacle& o, const ObstaclePose& pose, dtObstacleRef& ref,
                         glm::vec2& reach);
    void release(NavMeshObstacle& o, bool moved = false);
    void forgetCarves(bool dataSurvives);
    void recordChange(const glm::vec2& lo, const glm::vec2& hi);
    bool changesConcern(const NavMeshAgent& agent) const;
};

}  // namespace engine
