/*
 * Passes each query to the active navigation world and counts its time as navigation. Without an
 * active world the query fails and its output is put back to defaults, so that a path or hit
 * reused by the caller does not show an earlier result.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Profiler.h"
#include "engine/navigation/NavMeshWorld.h"

// Queries count as navigation time in the frame profile, wherever they are asked from.
namespace engine::NavMesh {

bool calculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    if (NavMeshWorld* world = NavMeshWorld::active()) return world->calculatePath(from, to, areaMask, path);
    // Also sets the status to PathInvalid.
    path.clearCorners();
    return false;
}

bool samplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    if (NavMeshWorld* world = NavMeshWorld::active())
        return world->samplePosition(source, hit, maxDistance, areaMask);
    hit = NavMeshHit{};
    return false;
}

bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit, int areaMask) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    if (NavMeshWorld* world = NavMeshWorld::active()) return world->raycast(from, to, hit, areaMask);
    hit = NavMeshHit{};
    return false;
}

void raycasts(const glm::vec3& from, std::span<const glm::vec3> ends, std::span<NavMeshHit> hits,
              int areaMask) {
    Profiler::Scope profile(ProfileCategory::Navigation);
    if (NavMeshWorld* world = NavMeshWorld::active()) {
        world->raycasts(from, ends, hits, areaMask);
        return;
    }
    // Nothing is returned here, so the caller has only each hit's own flag to go by; all of them
    // are cleared, even those beyond the length of `ends`.
    for (NavMeshHit& hit : hits) hit = NavMeshHit{};
}

}  // namespace engine::NavMesh
