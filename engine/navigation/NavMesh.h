#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
public:
    // Room for the corners of a path across any of our levels, so that queries into a kept path never
    // allocate.
    static constexpr size_t ReservedCorners = 64;

    NavMeshPath() { corners.reserve(ReservedCorners); }

    std::vector<glm::vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    // Keeps the storage, so a path object reused for many queries stops allocating.
    void clearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    bool hit = false;
    int mask = 0;  // area bits of the polygon that was found
};

// Queries on the navigation mesh of the active scene. Every area is walkable and there is one area kind (bit
// 0).
namespace NavMesh {

constexpr int AllAreas = -1;

// Half size of the box in which path ends are snapped to the mesh.
constexpr float PathSnapHorizontal = 2.0f;
constexpr float PathSnapVertical = 4.0f;

// Succeeds (true) for complete and partial paths; corners start at the start point and end at the (partial)
// end. A start that is not on the mesh gives PathInvalid; an end that cannot be reached gives PathPartial,
// ending at the reachable point nearest to it.
bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);

// Nearest point on the mesh within maxDistance; an infinite or non-positive maxDistance means no limit.
bool samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);

// Walks the straight line from the mesh point nearest to `from` towards `to`. True when an edge of the mesh
// stops it; the hit then holds the stopping point, the edge normal and the distance walked. False when the
// line reaches `to`, or when `from` is not on the mesh (hit.hit tells these apart).
bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask);
// raycast from one start to each of `ends`, the start snapped to the mesh once: hits[i] is what raycast to
// ends[i] gives, hits[i].hit its answer. Takes the shorter of the two spans.
void raycasts(const glm::vec3& from, std::span<const glm::vec3> ends, std::span<NavMeshHit> hits,
              int areaMask);

}  // namespace NavMesh

}  // namespace engine
