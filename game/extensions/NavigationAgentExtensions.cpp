/*
 * Measures routes along their corners, so (0,0,0), (3,0,0), (3,0,4) gives 7 and not the straight
 * 5.
 */
#include "game/extensions/NavigationAgentExtensions.h"

#include <glm/geometric.hpp>

namespace hideaway {

float NavigationAgentExtensions::CalculateLength(const engine::NavMeshPath& path) {
    float length = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

float NavigationAgentExtensions::CalculatePathLength(const engine::NavMeshAgent& agent) {
    return CalculateLength(agent.path());
}

float NavigationAgentExtensions::CalculateDistance(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshPath path;
    // A result of 0 can mean no route as well as no distance, so callers must not read it as near.
    if (!engine::NavMesh::calculatePath(from, to, engine::NavMesh::AllAreas, path)) return 0.0f;
    return CalculateLength(path);
}

}  // namespace hideaway
