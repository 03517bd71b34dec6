#pragma once

#include <memory>

#include <glm/vec3.hpp>

namespace engine {
class NavMeshWorld;
}

namespace bench {

// The bare Detour calls behind NavMesh::calculatePath (nearest polygon of both ends, findPath,
// findStraightPath) on a world's current mesh, with its own query object and buffers of the same sizes.
// Benchmarks weigh calculatePath's bookkeeping against it, and the query tests check against it that the
// engine snaps and plans exactly as Detour does.
class NavMeshQueryBaseline {
public:
    explicit NavMeshQueryBaseline(const engine::NavMeshWorld& world);
    ~NavMeshQueryBaseline();
    NavMeshQueryBaseline(const NavMeshQueryBaseline&) = delete;
    NavMeshQueryBaseline& operator=(const NavMeshQueryBaseline&) = delete;

    bool valid() const;
    // The number of corners found; 0 when either end is off the mesh or no path exists.
    int findPath(const glm::vec3& from, const glm::vec3& to);
    // The last corner of the last path found.
    glm::vec3 lastCorner() const;
    // Corner i of the last path found (0 <= i < the count findPath returned).
    glm::vec3 corner(int i) const;
    // Bare findNearestPoly: false when no polygon lies within the box.
    bool nearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& found) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
