/*
 * Builds a surface's tile cache and navmesh from its sources, reusing a kept build when the inputs
 * match. Both paths gather triangles, compute the tile grid, fill a layer set and hand those
 * layers to the tile cache. They differ in where the layers and navmesh tiles come from: copies of
 * the kept bytes, or rasterising and building afresh, after which the result is kept. Helpers
 * return an error text, empty on success, and the first error ends the build with a null result.
 */
#include "engine/navigation/internal/NavMeshBuilder.h"

#include <algorithm>
#include <cstdint>

#include <recastnavigation/DetourCommon.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavigationAllocator.h"
#include "engine/navigation/internal/BuildCache.h"
#include "engine/navigation/internal/BuildGeometry.h"
#include "engine/navigation/internal/TileRasteriser.h"

namespace engine::nav {

namespace {

// Copies a kept build's packed layers into fresh buffers the tile cache can take; the error, or empty.
std::string copyKeptLayers(const CachedBuild& cached, TileLayerSet& layers) {
    for (size_t t = 0; t < cached.layers.size() && t < layers.tiles.size(); ++t) {
        for (const auto& bytes : cached.layers[t]) {
            TileLayer layer;
            layer.size = static_cast<int>(bytes.size());
            // Allocated with Detour's allocator because the tile cache takes the buffer over and
            // frees it with dtFree.
            layer.data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
            if (!layer.data) return "out of memory for the tile layers";
            std::copy(bytes.begin(), bytes.end(), layer.data);
            layers.tiles[t].push_back(layer);
        }
    }
    return {};
}

// What a later build of the same inputs may reuse: the inputs and the packed layers. The navmesh tiles follow
// once they are built.
CachedBuild startKeptBuild(uint64_t hash, const Triangles& tris, const NavMeshBuildSettings& settings,
                           const TileGrid& grid, const TileLayerSet& layers) {
    // Copies the layer bytes, so it has to run before addLayersToTileCache gives the originals
    // away.
    CachedBuild entry;
    entry.hash = hash;
    entry.verts = tris.verts;
    entry.indices = tris.indices;
    entry.areas = tris.areas;
    entry.settings = settings;
    entry.tilesX = grid.tilesX;
    entry.tilesZ = grid.tilesZ;
    entry.layers.resize(layers.tiles.size());
    for (size_t t = 0; t < layers.tiles.size(); ++t) {
        for (const TileLayer& layer : layers.tiles[t])
            entry.layers[t].emplace_back(layer.data, layer.data + layer.size);
    }
    return entry;
}

// Sets up an empty tile cache and navmesh with room for every layer; the error, or empty.
std::string createTileCacheAndMesh(NavMeshData& data, const rcConfig& cfg, int layerTotal) {
    const NavMeshBuildSettings& settings = data.settings;
    // Tile and polygon indices share 22 bits. 100 layers round up to 128 tiles, which take 7 bits
    // and leave 15, capped at 14; 5000 round up to 8192, take 13 and leave 9, or 512 polygons per
    // tile. Above 16384 layers fewer than 8 bits are left and the build is refused.
    const int maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned int>(layerTotal)));
    const int tileBits = static_cast<int>(dtIlog2(static_cast<unsigned int>(maxTiles)));
    const int polyBits = std::min(22 - tileBits, 14);
    if (polyBits < 8) return str("the level has too many tile layers (", layerTotal, ")");

    dtTileCacheParams tcparams{};
    std::copy(&data.boundsMin.x, &data.boundsMin.x + 3, tcparams.orig);
    tcparams.cs = cfg.cs;
    tcparams.ch = cfg.ch;
    tcparams.width = cfg.tileSize;
    tcparams.height = cfg.tileSize;
    tcparams.walkableHeight = settings.agentHeight;
    tcparams.walkableRadius = settings.agentRadius;
    tcparams.walkableClimb = settings.agentClimb;
    tcparams.maxSimplificationError = cfg.maxSimplificationError;
    tcparams.maxTiles = maxTiles;
    tcparams.maxObstacles = settings.maxObstacles;

    // The navmesh measures its tiles in world units, whereas the tile cache above takes them in
    // cells: 48 cells of 0.25 are 12 units. Both must share the same origin and tile size for
    // their tile coordinates to agree.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    dtNavMeshParams params{};
    std::copy(&data.boundsMin.x, &data.boundsMin.x + 3, params.orig);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = maxTiles;
    params.maxPolys = 1 << polyBits;

    data.cache.reset(dtAllocTileCache());
    data.mesh.reset(dtAllocNavMesh());
    // The null tests come before the init calls. The tile cache keeps the pointers to data's
    // allocator, compressor and process, so data must stay at one address for as long as the cache
    // lives.
    if (!data.cache || !data.mesh ||
        dtStatusFailed(data.cache->init(&tcparams, &data.allocator, &data.compressor, &data.process)) ||
        dtStatusFailed(data.mesh->init(&params))) {
        return "could not set up the tile cache";
    }
    return {};
}

// Hands every layer to the tile cache, which owns (or has freed) them afterwards.
void addLayersToTileCache(NavMeshData& data, TileLayerSet& layers) {
    for (auto& tileLayers : layers.tiles) {
        for (TileLayer& layer : tileLayers) {
            // Detour takes the buffer only when addTile succeeds, so a refused one is freed here.
            if (dtStatusFailed(
                    data.cache->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(layer.data);
            }
            // Cleared in both cases, so the set no longer points at bytes it does not own.
            layer.data = nullptr;
        }
    }
}

std::size_t largestTile(const std::vector<std::vector<unsigned char>>& tiles) {
    std::size_t largest = 0;
    for (const auto& tile : tiles) largest = std::max(largest, tile.size());
    return largest;
}

// The tiles a fresh build would make from the kept layers, added in the same order so that they get the same
// references too. Adding a tile sets up its links again from scratch. The error, or empty.
std::string addKeptMeshTiles(NavMeshData& data, const CachedBuild& cached) {
    for (const auto& bytes : cached.meshTiles) {
        // The navmesh owns its tile bytes and writes links into them, so it gets a copy and the
        // kept entry stays as it was.
        auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
        if (!copy) return "out of memory for a navmesh tile";
        std::copy(bytes.begin(), bytes.end(), copy);
        // On success the flag hands the copy to the navmesh; on failure it is still ours to free.
        if (dtStatusFailed(
                data.mesh->addTile(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            return "adding a kept navmesh tile failed";
        }
    }
    return {};
}

// Builds the navmesh tiles of every layer from the tile cache, keeping a copy of each for the build cache;
// the error, or empty.
std::string buildMeshTiles(NavMeshData& data, CachedBuild& entry) {
    constexpr int MaxLayersAt = 32;
    dtCompressedTileRef refs[MaxLayersAt];
    for (int tz = 0; tz < data.tilesZ; ++tz) {
        for (int tx = 0; tx < data.tilesX; ++tx) {
            // Visits rows, then columns, then layers. The kept tiles are stored in this order,
            // which addKeptMeshTiles replays.
            const int count = data.cache->getTilesAt(tx, tz, refs, MaxLayersAt);
            for (int i = 0; i < count; ++i) {
                if (dtStatusFailed(data.cache->buildNavMeshTile(refs[i], data.mesh.get())))
                    return str("building navmesh tile ", tx, ",", tz, " failed");
                const dtCompressedTile* packed = data.cache->getTileByRef(refs[i]);
                // The builder does not return the tile it made, so it is looked up by grid
                // position and layer. A layer can come out with no polygons and so no tile, in
                // which case nothing is kept for it.
                const dtMeshTile* tile =
                    packed ? data.mesh->getTileAt(tx, tz, packed->header->tlayer) : nullptr;
                if (tile && tile->header && tile->dataSize > 0)
                    entry.meshTiles.emplace_back(tile->data, tile->data + tile->dataSize);
            }
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<NavMeshData> buildNavMeshData(const std::vector<NavMeshBuildSource>& sources,
                                              const NavMeshBuildSettings& settings, const std::string& owner,
                                              BuildReport& report) {
    ensureNavigationPool();
    // gatherTriangles only adds to the skipped count, so a report used before has to be reset.
    report = {};
    if (std::string problem = checkSettings(settings); !problem.empty()) {
        report.error = "bad settings: " + problem;
        return nullptr;
    }

    const Triangles tris = gatherTriangles(sources, settings, owner, report.skippedSources);
    report.triangles = tris.count();
    // Besides saving work, this ensures that at least one triangle has set the bounds before the
    // grid is computed from them.
    if (tris.walkable == 0) {
        report.error = str("nothing walkable among ", sources.size(), " sources");
        return nullptr;
    }

    const uint64_t inputHash = hashInputs(tris, settings);
    // Points into the cache, so it must not be read after keepBuild. The reuse path returns
    // without calling it, and the fresh path is done with the pointer by then.
    const CachedBuild* cached = findCachedBuild(inputHash, tris, settings);

    const rcConfig cfg = recastConfigFor(settings);
    const TileGrid grid = tileGridFor(tris, cfg);
    // Multiplied as long long because the int product could overflow. Once this has passed, the
    // product is at most 65536 and the plain int one below fits.
    if (static_cast<long long>(grid.tilesX) * grid.tilesZ > (1 << 16)) {
        report.error = str("the level is too large: ", grid.tilesX, " x ", grid.tilesZ, " tiles");
        return nullptr;
    }

    TileLayerSet layers(static_cast<size_t>(grid.tilesX * grid.tilesZ));
    // Layers are matched to tiles by position in the list, so a kept build is used only if its
    // grid has the same shape; otherwise the level is rasterised again.
    const bool fromCache = cached && cached->tilesX == grid.tilesX && cached->tilesZ == grid.tilesZ;
    report.error = fromCache ? copyKeptLayers(*cached, layers) : rasteriseTiles(cfg, tris, grid, layers);
    if (!report.error.empty()) return nullptr;
    const int layerTotal = layers.layerCount();
    if (layerTotal == 0) {
        report.error = "no walkable surface is left once the agent's size is taken into account";
        return nullptr;
    }
    CachedBuild entry;
    // Has to come before the layers go to the tile cache, which clears their pointers.
    if (!fromCache) entry = startKeptBuild(inputHash, tris, settings, grid, layers);

    auto data = std::make_unique<NavMeshData>();
    data->settings = settings;
    data->boundsMin = grid.bmin;
    data->boundsMax = grid.bmax;
    data->tilesX = grid.tilesX;
    data->tilesZ = grid.tilesZ;
    report.error = createTileCacheAndMesh(*data, cfg, layerTotal);
    if (!report.error.empty()) return nullptr;
    // A reused build needs its layers here too, because the tile cache rebuilds navmesh tiles from
    // them when obstacles change.
    addLayersToTileCache(*data, layers);

    if (fromCache) {
        report.reused = true;
        report.error = addKeptMeshTiles(*data, *cached);
        if (!report.error.empty()) return nullptr;
        keepNavigationSpares(largestTile(cached->meshTiles));
        return data;
    }
    report.error = buildMeshTiles(*data, entry);
    if (!report.error.empty()) return nullptr;
    // Measured before the entry is moved into the cache.
    const std::size_t largest = largestTile(entry.meshTiles);
    // Reached only when every step has succeeded, so a failed build is never kept.
    keepBuild(std::move(entry));
    keepNavigationSpares(largest);
    return data;
}

}  // namespace engine::nav
