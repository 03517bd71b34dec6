#pragma once

// Internal to the navigation module: building a surface's mesh from its sources.

#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine::nav {

struct BuildReport {
    std::string error;       // empty on success
    int skippedSources = 0;  // sources left out as unusable (each logged)
    int triangles = 0;
    bool reused = false;  // copied from an earlier build of the same inputs
};

// Rasterises the sources tile by tile into a tile cache and builds every navmesh tile from it.
std::unique_ptr<NavMeshData> buildNavMeshData(const std::vector<NavMeshBuildSource>& sources,
                                              const NavMeshBuildSettings& settings, const std::string& owner,
                                              BuildReport& report);

}  // namespace engine::nav
