#pragma once

// Internal to the navigation module: the builds kept per process for repeat builds of the same level.

#include <cstdint>
#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/BuildGeometry.h"

namespace engine::nav {

// A level is built again from the same geometry every time it is spawned (the menu, the level wheel and the
// roll may each build one). The last few builds' packed tile layers and finished navmesh tiles are kept per
// process, so a repeat build only copies them into a fresh tile cache and navmesh: every surface still owns
// its own mesh, which its obstacles carve. Entries hold plain bytes, not meshes, so liveMeshCount() still
// counts only the meshes that scenes own. They match on a hash and then on the exact triangles (the sources
// with their transforms and walkability, as the rasteriser sees them) and settings, so a hit gives what a
// fresh build would.
struct CachedBuild {
    uint64_t hash = 0;
    std::vector<float> verts;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    NavMeshBuildSettings settings;
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<std::vector<unsigned char>>> layers;  // per tile, per layer, the packed bytes
    std::vector<std::vector<unsigned char>> meshTiles;            // navmesh tile data, in the order added
    size_t bytes = 0;
};

uint64_t hashInputs(const Triangles& tris, const NavMeshBuildSettings& settings);
// The matching entry, moved to the most recently used end; null on a miss. It stays valid until the next
// keepBuild or clearBuildCache.
const CachedBuild* findCachedBuild(uint64_t hash, const Triangles& tris,
                                   const NavMeshBuildSettings& settings);
// Every kept build, least recently used first.
const std::vector<CachedBuild>& keptBuilds();
// Keeps a finished build, dropping the least recently used ones beyond the cache's count and size limits.
void keepBuild(CachedBuild entry);

}  // namespace engine::nav
