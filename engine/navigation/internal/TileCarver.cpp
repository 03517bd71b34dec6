/*
 * Cuts holes into a built navmesh and closes them again, rebuilding at most one tile per update
 * call. Adding or removing a hole only queues a request; once the tile list is empty, update turns
 * the requests into tiles, rebuilds the first and marks holes as finished when their last tile is
 * done. A rebuild unpacks the tile's uncut cells, marks the live holes touching it, then copies a
 * known mesh tile or builds a new one. reset must come first, while the mesh is still uncut,
 * because it records the cells and mesh tiles that rebuilds compare with and restore.
 */
#include "engine/navigation/internal/TileCarver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/navigation/internal/NavMeshData.h"

namespace engine::nav {

namespace {

// A ref holds the salt above the lowest 16 bits and the slot within them: salt 3 in slot 5 gives 3
// * 65536 + 5 = 196613.
constexpr int SaltShift = 16;
constexpr uint32_t SlotMask = (1u << SaltShift) - 1;

bool contains(const dtCompressedTileRef* list, int count, dtCompressedTileRef ref) {
    return std::find(list, list + count, ref) != list + count;
}

// The pieces of one tile build, given back to the allocator however the build ends.
struct BuildParts {
    explicit BuildParts(dtTileCacheAlloc& a) : alloc(a) {}
    ~BuildParts() {
        dtFreeTileCacheLayer(&alloc, layer);
        dtFreeTileCacheContourSet(&alloc, contours);
        dtFreeTileCachePolyMesh(&alloc, mesh);
    }
    BuildParts(const BuildParts&) = delete;
    BuildParts& operator=(const BuildParts&) = delete;
    dtTileCacheAlloc& alloc;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* mesh = nullptr;
};

}  // namespace

// data must stay alive until the next reset, since only the pointer is kept. Refs handed out
// earlier must be dropped by their holders: the slots start over with fresh salts, so an old ref
// could match a new hole.
void TileCarver::reset(NavMeshData* data) {
    data_ = data;
    requestCount_ = 0;
    updateCount_ = 0;
    holes_.clear();
    free_.clear();
    tiles_.clear();
    // With no cache or mesh there are no slots: addHole then fails, holeOf finds nothing, and
    // update never gets as far as the cache.
    if (!data || !data->cache || !data->mesh) return;
    dtTileCache& cache = *data->cache;
    const dtNavMesh& mesh = *data->mesh;
    const int slots = cache.getParams()->maxObstacles;
    holes_.resize(static_cast<size_t>(slots));
    for (int i = slots - 1; i >= 0; --i) free_.push_back(i);
    free_.reserve(static_cast<size_t>(slots));

    // Every tile as it stands is uncut: keep its cells and its mesh tile for the rebuilds that uncut it
    // again.
    tiles_.resize(static_cast<size_t>(cache.getTileCount()));
    size_t largest = 0;
    for (int i = 0; i < cache.getTileCount(); ++i) {
        const dtCompressedTile* tile = cache.getTile(i);
        if (!tile->header || !tile->data) continue;
        TileState& state = tiles_[static_cast<size_t>(i)];
        dtTileCacheAlloc& alloc = data->allocator;
        alloc.reset();
        BuildParts parts(alloc);
        if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &data->compressor, tile->data, tile->dataSize,
                                                      &parts.layer))) {
            // The tile's areas stay empty, which makes rebuild treat it as not comparable and
            // build it in full each time.
            continue;
        }
        const size_t cells = static_cast<size_t>(tile->header->width) * tile->header->height;
        state.areas.assign(parts.layer->areas, parts.layer->areas + cells);
        largest = std::max(largest, cells);
        const dtMeshTile* built = mesh.getTileAt(tile->header->tx, tile->header->ty, tile->header->tlayer);
        if (built && built->header && built->dataSize > 0) {
            state.uncut.assign(built->data, built->data + built->dataSize);
        } else {
            state.uncutAbsent = true;
        }
    }
    scratch_.assign(largest, 0);
}

// The slot comes from the hole's address, so the argument must be an element of holes_, not a
// copy.
TileCarver::Ref TileCarver::refOf(const Hole& hole) const {
    return (static_cast<Ref>(hole.salt) << SaltShift) | static_cast<Ref>(&hole - holes_.data());
}

TileCarver::Hole* TileCarver::holeOf(Ref ref) {
    const uint32_t slot = ref & SlotMask;
    if (slot >= holes_.size()) return nullptr;
    Hole& hole = holes_[slot];
    // A freed slot has a new salt, so a ref to its earlier hole gives null instead of the hole
    // that now uses it.
    return hole.salt == (ref >> SaltShift) ? &hole : nullptr;
}

// Both limits are checked before a slot is taken, so a refused hole leaves nothing behind. The ref
// is valid at once, but the mesh stays as it is until update has rebuilt the tiles.
dtStatus TileCarver::addHole(const Hole& shape, Ref& ref) {
    if (requestCount_ >= MaxRequests) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    if (free_.empty()) return DT_FAILURE | DT_OUT_OF_MEMORY;
    Hole& hole = holes_[static_cast<size_t>(free_.back())];
    free_.pop_back();
    // Assigning the shape overwrites the whole slot, so the salt that tells old refs from new ones
    // is carried across.
    const uint16_t salt = hole.salt;
    hole = shape;
    hole.salt = salt;
    hole.state = State::Processing;
    ref = refOf(hole);
    requests_[requestCount_++] = {true, ref};
    return DT_SUCCESS;
}

dtStatus TileCarver::addCylinder(const float* base, float radius, float height, Ref& ref) {
    Hole shape;
    shape.kind = Kind::Cylinder;
    dtVcopy(shape.a, base);
    shape.radius = radius;
    shape.height = height;
    return addHole(shape, ref);
}

dtStatus TileCarver::addBox(const float* bmin, const float* bmax, Ref& ref) {
    Hole shape;
    shape.kind = Kind::Box;
    dtVcopy(shape.a, bmin);
    dtVcopy(shape.b, bmax);
    return addHole(shape, ref);
}

dtStatus TileCarver::addOrientedBox(const float* center, const float* halfExtents, float yRadians, Ref& ref) {
    Hole shape;
    shape.kind = Kind::OrientedBox;
    dtVcopy(shape.a, center);
    dtVcopy(shape.b, halfExtents);
    // The half-angle terms the box rasteriser expects, worked out as the tile cache does.
    const float half = 0.5f * yRadians;
    // By the half-angle formulas the two terms come to -sin(yRadians)/2 and cos(yRadians)/2; a
    // quarter turn gives -0.5 and 0.
    const float c = ::cosf(half);
    const float s = ::sinf(-half);
    shape.rotAux[0] = c * s;
    shape.rotAux[1] = c * c - 0.5f;
    return addHole(shape, ref);
}

dtStatus TileCarver::remove(Ref ref) {
    if (!ref) return DT_SUCCESS;
    if (requestCount_ >= MaxRequests) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    // The slot is not freed here: the hole stays cut until its tiles are rebuilt, and finishHoles
    // frees it then. A ref that is already stale is queued too and dropped in takeRequests.
    requests_[requestCount_++] = {false, ref};
    return DT_SUCCESS;
}

void TileCarver::bounds(const Hole& hole, float* bmin, float* bmax) const {
    switch (hole.kind) {
        case Kind::Cylinder:
            bmin[0] = hole.a[0] - hole.radius;
            bmin[1] = hole.a[1];
            bmin[2] = hole.a[2] - hole.radius;
            bmax[0] = hole.a[0] + hole.radius;
            bmax[1] = hole.a[1] + hole.height;
            bmax[2] = hole.a[2] + hole.radius;
            break;
        case Kind::Box:
            dtVcopy(bmin, hole.a);
            dtVcopy(bmax, hole.b);
            break;
        case Kind::OrientedBox: {
            // Wide enough for any turn of the box, with the tile cache's own allowance.
            const float reach = 1.41f * dtMax(hole.b[0], hole.b[2]);
            bmin[0] = hole.a[0] - reach;
            bmax[0] = hole.a[0] + reach;
            bmin[1] = hole.a[1] - hole.b[1];
            bmax[1] = hole.a[1] + hole.b[1];
            bmin[2] = hole.a[2] - reach;
            bmax[2] = hole.a[2] + reach;
            break;
        }
    }
}

// Turns the requests into tiles to rebuild, in request order, each tile once.
void TileCarver::takeRequests() {
    for (int i = 0; i < requestCount_; ++i) {
        Hole* hole = holeOf(requests_[i].ref);
        if (!hole) continue;
        if (requests_[i].add) {
            float bmin[3], bmax[3];
            bounds(*hole, bmin, bmax);
            int touched = 0;
            // The list is kept with the hole: rebuild uses it to find the holes in a tile, and a
            // removal queues the same tiles again.
            data_->cache->queryTiles(bmin, bmax, hole->touched, &touched, DT_MAX_TOUCHED_TILES);
            hole->touchedCount = touched;
        } else {
            hole->state = State::Removing;
        }
        // Starts over, so a hole removed before it was finished waits for its tiles again.
        hole->pendingCount = 0;
        for (int j = 0; j < hole->touchedCount; ++j) {
            if (updateCount_ >= MaxUpdates) continue;
            // A tile already queued for another hole is built once for both, but each hole waits
            // for it.
            if (!contains(updates_, updateCount_, hole->touched[j]))
                updates_[updateCount_++] = hole->touched[j];
            hole->pending[hole->pendingCount++] = hole->touched[j];
        }
    }
    requestCount_ = 0;
}

dtStatus TileCarver::update(bool& done) {
    if (!data_) {
        done = true;
        return DT_FAILURE | DT_INVALID_PARAM;
    }
    // New requests wait until the current tiles are finished. A hole whose removal is requested
    // meanwhile is therefore still marked in the tiles left in this round, and closed in the next.
    if (updateCount_ == 0) takeRequests();
    dtStatus status = DT_SUCCESS;
    if (updateCount_ > 0) {
        const dtCompressedTileRef ref = updates_[0];
        status = rebuild(ref);
        --updateCount_;
        std::memmove(updates_, updates_ + 1, static_cast<size_t>(updateCount_) * sizeof(dtCompressedTileRef));
        finishHoles(ref);
    }
    done = updateCount_ == 0 && requestCount_ == 0;
    return status;
}

// A hole whose tiles have all been rebuilt is cut, or, when it was going, gone and its slot free again.
void TileCarver::finishHoles(dtCompressedTileRef built) {
    for (Hole& hole : holes_) {
        if (hole.state != State::Processing && hole.state != State::Removing) continue;
        for (int j = 0; j < hole.pendingCount; ++j) {
            if (hole.pending[j] == built) {
                hole.pending[j] = hole.pending[--hole.pendingCount];
                break;
            }
        }
        if (hole.pendingCount != 0) continue;
        if (hole.state == State::Processing) {
            hole.state = State::Processed;
        } else {
            hole.state = State::Empty;
            // Makes refs to the removed hole stale before the slot can be used again. Salt 0 is
            // skipped because in slot 0 it would give ref 0, which remove takes as no hole.
            hole.salt = static_cast<uint16_t>(hole.salt + 1);
            if (hole.salt == 0) hole.salt = 1;
            free_.push_back(static_cast<int>(&hole - holes_.data()));
        }
    }
}

dtStatus TileCarver::rebuild(dtCompressedTileRef ref) {
    dtTileCache& cache = *data_->cache;
    const dtCompressedTile* tile = cache.getTileByRef(ref);
    if (!tile || !tile->header) return DT_FAILURE | DT_INVALID_PARAM;
    // The tile's place in the cache's array is also its index in tiles_, as filled by reset.
    const size_t index = static_cast<size_t>(tile - cache.getTile(0));
    const dtTileCacheParams& params = *cache.getParams();

    dtTileCacheAlloc& alloc = data_->allocator;
    // Must come before anything is allocated for this tile, and not again until its build has
    // ended, since the layer and the build's pieces share this memory.
    alloc.reset();
    BuildParts parts(alloc);
    const dtStatus unpacked =
        dtDecompressTileCacheLayer(&alloc, &data_->compressor, tile->data, tile->dataSize, &parts.layer);
    if (dtStatusFailed(unpacked)) return unpacked;
    dtTileCacheLayer& layer = *parts.layer;
    const size_t cells = static_cast<size_t>(layer.header->width) * layer.header->height;
    TileState& state = tiles_[index];
    const bool comparable = state.areas.size() == cells && scratch_.size() >= cells;
    if (comparable) std::memcpy(scratch_.data(), layer.areas, cells);  // the cells uncut

    // The unpacked layer never contains earlier cuts, so the holes touching the tile are marked
    // again on each rebuild, finished ones included. Area 0 makes their cells unwalkable. Holes
    // being removed are left out, which is what closes them.
    for (const Hole& hole : holes_) {
        if (hole.state == State::Empty || hole.state == State::Removing) continue;
        if (!contains(hole.touched, hole.touchedCount, ref)) continue;
        switch (hole.kind) {
            case Kind::Cylinder:
                dtMarkCylinderArea(layer, tile->header->bmin, params.cs, params.ch, hole.a, hole.radius,
                                   hole.height, 0);
                break;
            case Kind::Box:
                dtMarkBoxArea(layer, tile->header->bmin, params.cs, params.ch, hole.a, hole.b, 0);
                break;
            case Kind::OrientedBox:
                dtMarkBoxArea(layer, tile->header->bmin, params.cs, params.ch, hole.a, hole.b, hole.rotAux,
                              0);
                break;
        }
    }

    // The build depends on the tile's cells alone: the same cells give the same mesh tile, so it is copied.
    // It still goes out of the mesh and back in, as a rebuilt tile does, so every reference to it changes
    // just as it would.
    if (comparable && std::memcmp(layer.areas, state.areas.data(), cells) == 0) {
        ++counters_.kept;
        const dtMeshTile* now =
            data_->mesh->getTileAt(tile->header->tx, tile->header->ty, tile->header->tlayer);
        if (!now || !now->header || now->dataSize <= 0) return replace(*tile, nullptr, 0);
        return replace(*tile, now->data, now->dataSize);
    }
    // The holes leave no mark on this tile, so the mesh tile saved by reset fits again and no
    // build is needed.
    if (comparable && std::memcmp(layer.areas, scratch_.data(), cells) == 0) {
        ++counters_.restored;
        std::memcpy(state.areas.data(), layer.areas, cells);
        if (state.uncutAbsent) return replace(*tile, nullptr, 0);
        return replace(*tile, state.uncut.data(), static_cast<int>(state.uncut.size()));
    }
    ++counters_.built;
    if (comparable) std::memcpy(state.areas.data(), layer.areas, cells);
    const dtStatus status = build(*tile, layer);
    // A build can fail before or after the old mesh tile is taken out, so the recorded cells no
    // longer tell what the mesh holds.
    if (dtStatusFailed(status) && comparable) state.areas.assign(cells, 0xff);  // unknown now: never matched
    return status;
}

// The tile cache's tile build, from the cut layer to the mesh tile.
dtStatus TileCarver::build(const dtCompressedTile& tile, dtTileCacheLayer& layer) {
    const dtTileCacheParams& params = *data_->cache->getParams();
    dtTileCacheAlloc& alloc = data_->allocator;
    BuildParts parts(alloc);
    // Rounds down: a climb of 0.5 with cells 0.2 high gives 2.
    const int climbCells = static_cast<int>(params.walkableClimb / params.ch);
    dtStatus status = dtBuildTileCacheRegions(&alloc, layer, climbCells);
    if (dtStatusFailed(status)) return status;
    parts.contours = dtAllocTileCacheContourSet(&alloc);
    if (!parts.contours) return DT_FAILURE | DT_OUT_OF_MEMORY;
    status =
        dtBuildTileCacheContours(&alloc, layer, climbCells, params.maxSimplificationError, *parts.contours);
    if (dtStatusFailed(status)) return status;
    parts.mesh = dtAllocTileCachePolyMesh(&alloc);
    if (!parts.mesh) return DT_FAILURE | DT_OUT_OF_MEMORY;
    status = dtBuildTileCachePolyMesh(&alloc, *parts.contours, *parts.mesh);
    if (dtStatusFailed(status)) return status;
    dtNavMesh& mesh = *data_->mesh;
    const dtTileCacheLayerHeader& h = *tile.header;
    // Nothing walkable is left in the tile, so its place in the mesh is emptied, and that counts
    // as success.
    if (!parts.mesh->npolys) {
        mesh.removeTile(mesh.getTileRefAt(h.tx, h.ty, h.tlayer), nullptr, nullptr);
        return DT_SUCCESS;
    }

    dtNavMeshCreateParams create;
    // Off-mesh connections stay null, and with no detail mesh given Detour triangulates the
    // polygons itself.
    std::memset(&create, 0, sizeof(create));
    create.verts = parts.mesh->verts;
    create.vertCount = parts.mesh->nverts;
    create.polys = parts.mesh->polys;
    create.polyAreas = parts.mesh->areas;
    create.polyFlags = parts.mesh->flags;
    create.polyCount = parts.mesh->npolys;
    create.nvp = DT_VERTS_PER_POLYGON;
    create.walkableHeight = params.walkableHeight;
    create.walkableRadius = params.walkableRadius;
    create.walkableClimb = params.walkableClimb;
    create.tileX = h.tx;
    create.tileY = h.ty;
    create.tileLayer = h.tlayer;
    create.cs = params.cs;
    create.ch = params.ch;
    create.buildBvTree = false;
    dtVcopy(create.bmin, h.bmin);
    dtVcopy(create.bmax, h.bmax);
    // Overwrites areas and flags in place, so it must run before dtCreateNavMeshData copies them
    // into the tile.
    data_->process.process(&create, parts.mesh->areas, parts.mesh->flags);

    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&create, &bytes, &size)) return DT_FAILURE;
    // The old tile goes only now that the new data is ready; a failure before this point leaves it
    // in the mesh.
    mesh.removeTile(mesh.getTileRefAt(h.tx, h.ty, h.tlayer), nullptr, nullptr);
    if (!bytes) return DT_SUCCESS;
    // With DT_TILE_FREE_DATA the mesh owns the bytes once the call succeeds; after a failure they
    // must be freed here.
    status = mesh.addTile(bytes, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) dtFree(bytes);
    return status;
}

// Puts a copy of the given mesh tile (none: leaves the place empty) where the tile is now.
dtStatus TileCarver::replace(const dtCompressedTile& tile, const unsigned char* bytes, int size) {
    dtNavMesh& mesh = *data_->mesh;
    const dtTileCacheLayerHeader& h = *tile.header;
    unsigned char* copy = nullptr;
    if (bytes && size > 0) {
        // The copy must be made before removeTile: bytes may point into the very tile being
        // removed, whose data the mesh then frees.
        copy = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(size), DT_ALLOC_PERM));
        if (!copy) return DT_FAILURE | DT_OUT_OF_MEMORY;
        std::memcpy(copy, bytes, static_cast<size_t>(size));
    }
    mesh.removeTile(mesh.getTileRefAt(h.tx, h.ty, h.tlayer), nullptr, nullptr);
    if (!copy) return DT_SUCCESS;
    const dtStatus status = mesh.addTile(copy, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) dtFree(copy);
    return status;
}

}  // namespace engine::nav
