#pragma once

#include <glm/vec3.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace hideaway {

struct NavigationAgentExtensions {
    // Sum of the straight legs between consecutive corners; 0 for fewer than two.
    static float CalculateLength(const engine::NavMeshPath& path);
    static float CalculatePathLength(const engine::NavMeshAgent& agent);
    // Length of a fresh path over all areas; 0 when there is none.
    static float CalculateDistance(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace hideaway
