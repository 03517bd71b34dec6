#pragma once

// Internal to the navigation module: the Recast half of a build, from triangles to the packed tile-cache
// layers of every tile.

#include <cstddef>
#include <string>
#include <vector>

#include <recastnavigation/Recast.h>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/internal/BuildGeometry.h"

namespace engine::nav {

struct TileLayer {
    unsigned char* data = nullptr;  // dtAlloc'ed; null once the tile cache owns it
    int size = 0;
};

// The packed layers of every tile, x fastest. Whatever the tile cache has not taken is freed with the set.
struct TileLayerSet {
    explicit TileLayerSet(size_t tileCount) : tiles(tileCount) {}
    ~TileLayerSet() { clear(); }
    TileLayerSet(const TileLayerSet&) = delete;
    TileLayerSet& operator=(const TileLayerSet&) = delete;

    int layerCount() const;
    void clear();

    std::vector<std::vector<TileLayer>> tiles;
};

// Where the tiles lie: the bounds of the height grid and the number of tiles along x and z.
struct TileGrid {
    glm::vec3 bmin{0.0f};
    glm::vec3 bmax{0.0f};
    int tilesX = 0;
    int tilesZ = 0;
};

rcConfig recastConfigFor(const NavMeshBuildSettings& settings);
TileGrid tileGridFor(const Triangles& tris, const rcConfig& cfg);

// Rasterises every tile of the grid into layers (spread over a few threads); the error of the first tile
// that failed, or empty on success.
std::string rasteriseTiles(const rcConfig& cfg, const Triangles& tris, const TileGrid& grid,
                           TileLayerSet& layers);

}  // namespace engine::nav
