#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"

class dtNavMesh;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
struct NavMeshData;

// The navigation state of one scene: the mesh of its current surface, the carving obstacles and the agents.
// advance() carves (a bounded amount of tile rebuilding per frame) and then moves the agents.
class NavMeshWorld : public SceneModule {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    // The world of the active scene, or none when nothing navigation-related exists there.
    static NavMeshWorld* active();

    void advance(float deltaTime) override;

    bool hasMesh() const;
    const NavMeshSurface* surface() const;
    int tileCount() const;
    int polygonCount() const;
    int obstacleCount() const;  // obstacles carved into the mesh now
    int agentCount() const;     // enabled agents
    // Counts every change of the mesh (a build, a surface swap, a carve); agents re-plan when it moves on.
    uint32_t revision() const;
    // True when no carving work is waiting.
    bool upToDate() const;

    // Running totals of the agents' bookkeeping, for benchmarks and tests.
    struct Counters {
        uint64_t replans = 0;        // agent paths planned again after a change of the mesh or a blocked step
        uint64_t placements = 0;     // agents looked up on the mesh from scratch
        uint64_t carves = 0;         // holes cut
        uint64_t releases = 0;       // holes given back
        uint64_t tileSteps = 0;      // tile-cache update steps, each rebuilding at most one tile
        uint64_t pathsRecalled = 0;  // paths answered from an earlier search of the same mesh
        uint64_t nearestRecalled = 0;  // nearest polygons answered from an earlier search of the same mesh
    };
    const Counters& counters() const;
    // The walkable surface as world-space triangles, three corners each, for debug drawing.
    void debugTriangles(std::vector<glm::vec3>& out) const;

    bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
    bool samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask);
    void raycasts(const glm::vec3& from, std::span<const glm::vec3> ends, std::span<NavMeshHit> hits,
                  int areaMask);

    // Built meshes and carved obstacles alive in the whole process; tests use these to see that nothing
    // outlives its scene.
    static int liveMeshCount();
    static int liveObstacleCount();

    // The Detour mesh serving now, or null: only for weighing the engine's queries against bare Detour
    // (benchmarks, tests). It belongs to the serving surface and goes when another mesh takes over.
    const dtNavMesh* detourMesh() const;

    struct Impl;

private:
    friend class NavMeshSurface;
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    void attachSurface(NavMeshSurface& surface);
    void detachSurface(NavMeshSurface& surface);
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    void replaceSurfaceData(NavMeshSurface& surface, NavMeshData* fresh);
    bool agentPlan(NavMeshAgent& agent, const glm::vec3& target, NavMeshPath& out);
    bool agentWarp(NavMeshAgent& agent, const glm::vec3& position);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
