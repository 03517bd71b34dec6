#include "engine/navigation/internal/TileRasteriser.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine::nav {

namespace {

// Keeps the last Recast error for the build report.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

int buildThreads = 0;  // 0: as many as the machine has, up to a few

size_t buildHelpers() {
    const unsigned wanted = buildThreads > 0 ? static_cast<unsigned>(buildThreads)
                                             : std::min(std::thread::hardware_concurrency(), 8u);
    return wanted > 1 ? wanted - 1 : 0;
}

// The tile's own box: its cells plus a border on every side, so that erosion at its edges sees the
// neighbouring geometry.
rcConfig tileConfig(const rcConfig& cfg, const glm::vec3& bmin, const glm::vec3& bmax, int tx, int tz) {
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    rcConfig tcfg = cfg;
    tcfg.bmin[0] = bmin.x + static_cast<float>(tx) * tileWorld - border;
    tcfg.bmin[1] = bmin.y;
    tcfg.bmin[2] = bmin.z + static_cast<float>(tz) * tileWorld - border;
    tcfg.bmax[0] = bmin.x + static_cast<float>(tx + 1) * tileWorld + border;
    tcfg.bmax[1] = bmax.y;
    tcfg.bmax[2] = bmin.z + static_cast<float>(tz + 1) * tileWorld + border;
    return tcfg;
}

// Rasterises the triangles into a height field, keeps the spans an agent can stand on, erodes them by the
// agent's radius and splits them into layers; false when Recast fails (its error is in ctx).
bool buildLayerSet(const rcConfig& tcfg, const Triangles& tris, BuildContext& ctx,
                   rcHeightfieldLayerSet& lset) {
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                               rcFreeCompactHeightfield);
    bool ok =
        solid && chf &&
        rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch) &&
        rcRasterizeTriangles(&ctx, tris.verts.data(), static_cast<int>(tris.verts.size() / 3),
                             tris.indices.data(), tris.areas.data(), tris.count(), *solid,
                             tcfg.walkableClimb);
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf) &&
             rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, lset);
    }
    return ok;
}

// Packs every layer of the tile in the tile cache's format into out; the error, or empty on success.
std::string packLayers(const rcHeightfieldLayerSet& lset, int tx, int tz, std::vector<TileLayer>& out) {
    for (int i = 0; i < lset.nlayers && i < 255; ++i) {
        const rcHeightfieldLayer& layer = lset.layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        TileLayer built;
        CopyCompressor compressor;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &built.data, &built.size))) {
            return str("packing tile ", tx, ",", tz, " failed");
        }
        out.push_back(built);
    }
    return {};
}

// Rasterises one tile and packs its layers into out; the error, or empty on success.
std::string rasteriseTile(const rcConfig& cfg, const Triangles& tris, const glm::vec3& bmin,
                          const glm::vec3& bmax, int tx, int tz, BuildContext& ctx,
                          std::vector<TileLayer>& out) {
    const rcConfig tcfg = tileConfig(cfg, bmin, bmax, tx, tz);
    std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    ctx.lastError.clear();
    if (!lset || !buildLayerSet(tcfg, tris, ctx, *lset)) {
        return str("rasterising tile ", tx, ",", tz, " failed", ctx.lastError.empty() ? "" : ": ",
                   ctx.lastError);
    }
    return packLayers(*lset, tx, tz, out);
}

}  // namespace

int TileLayerSet::layerCount() const {
    int count = 0;
    for (const auto& layers : tiles) count += static_cast<int>(layers.size());
    return count;
}

void TileLayerSet::clear() {
    for (auto& layers : tiles) {
        for (TileLayer& l : layers) dtFree(l.data);
        layers.clear();
    }
}

void setBuildThreads(int threads) {
    buildThreads = std::max(threads, 0);
}

rcConfig recastConfigFor(const NavMeshBuildSettings& settings) {
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = settings.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    return cfg;
}

TileGrid tileGridFor(const Triangles& tris, const rcConfig& cfg) {
    // Span tops round up to the next cell. Putting the height grid a hair below whole multiples of the cell
    // height keeps floors that lie on such a multiple (the usual case) exactly at their height.
    TileGrid grid;
    grid.bmin = tris.min;
    grid.bmin.y = (std::floor(tris.min.y / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    grid.bmax = tris.max + glm::vec3(0.0f, cfg.ch, 0.0f);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&grid.bmin.x, &grid.bmax.x, cfg.cs, &gridW, &gridH);
    grid.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    grid.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    return grid;
}

std::string rasteriseTiles(const rcConfig& cfg, const Triangles& tris, const TileGrid& grid,
                           TileLayerSet& layers) {
    const size_t tileCount = layers.tiles.size();
    std::vector<std::string> errors(tileCount);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        BuildContext tileCtx;
        for (size_t t = next++; t < tileCount; t = next++) {
            const int tx = static_cast<int>(t) % grid.tilesX, tz = static_cast<int>(t) / grid.tilesX;
            errors[t] = rasteriseTile(cfg, tris, grid.bmin, grid.bmax, tx, tz, tileCtx, layers.tiles[t]);
        }
    };
    // Tiles are rasterised independently of one another, so a level's first build spreads them over a few
    // threads; each writes only its own tiles' slots, and the results do not depend on who made them.
    const size_t helpers = std::min(buildHelpers(), tileCount / 2);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: this one does the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();
    for (const std::string& error : errors) {
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace engine::nav
