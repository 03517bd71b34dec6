#pragma once

// Internal to the navigation module: cutting obstacles' holes into a built mesh and rebuilding the tiles.

#include <cstdint>
#include <vector>

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine {
struct NavMeshData;
}

namespace engine::nav {

// The obstacle half of Detour's tile cache, taken over so that a tile whose cells come out cut exactly as
// they are now, or not cut at all, is copied (from the tile as it is, or as it was built) instead of being
// built again: an obstacle that moves within a cell, turns half a turn or goes away costs a copy. Everything
// else follows the tile cache: the same request and obstacle limits, the same touched tiles gathered in the
// same order, one tile per step, the same cells cut and the same build, so the mesh after every step, tile
// references included, is the one the tile cache would have made.
class TileCarver {
public:
    using Ref = uint32_t;

    // Forgets every hole; the mesh's tiles as they are now are the uncut ones.
    void reset(NavMeshData* data);

    dtStatus addCylinder(const float* base, float radius, float height, Ref& ref);
    dtStatus addBox(const float* bmin, const float* bmax, Ref& ref);
    dtStatus addOrientedBox(const float* center, const float* halfExtents, float yRadians, Ref& ref);
    dtStatus remove(Ref ref);
    // Takes the requests made since and rebuilds at most one tile; done when no work is left.
    dtStatus update(bool& done);

    struct Counters {
        uint64_t built = 0;     // tiles built again
        uint64_t kept = 0;      // tiles that came out as they were
        uint64_t restored = 0;  // tiles that came out uncut
    };
    const Counters& counters() const { return counters_; }

private:
    enum class State : uint8_t { Empty, Processing, Processed, Removing };
    enum class Kind : uint8_t { Cylinder, Box, OrientedBox };
    struct Hole {
        Kind kind = Kind::Cylinder;
        State state = State::Empty;
        uint16_t salt = 1;
        float a[3] = {0, 0, 0};  // cylinder base, box min, oriented box centre
        float b[3] = {0, 0, 0};  // box max, oriented box half extents
        float radius = 0.0f, height = 0.0f;
        float rotAux[2] = {0, 0};
        dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES] = {};
        dtCompressedTileRef pending[DT_MAX_TOUCHED_TILES] = {};
        int touchedCount = 0;
        int pendingCount = 0;
    };
    struct Request {
        bool add = true;
        Ref ref = 0;
    };
    // What a built tile is, per compressed tile: the cells it was cut with, and the uncut tile's bytes.
    struct TileState {
        std::vector<unsigned char> areas;  // the cells of the tile in the mesh now
        std::vector<unsigned char> uncut;  // the mesh tile as built without holes; empty for none
        bool uncutAbsent = false;          // the uncut tile has no polygons
    };
    static constexpr int MaxRequests = 64;  // as the tile cache
    static constexpr int MaxUpdates = 64;

    dtStatus addHole(const Hole& shape, Ref& ref);
    Hole* holeOf(Ref ref);
    Ref refOf(const Hole& hole) const;
    void bounds(const Hole& hole, float* bmin, float* bmax) const;
    void takeRequests();
    dtStatus rebuild(dtCompressedTileRef ref);
    dtStatus build(const dtCompressedTile& tile, dtTileCacheLayer& layer);
    dtStatus replace(const dtCompressedTile& tile, const unsigned char* bytes, int size);
    void finishHoles(dtCompressedTileRef built);

    NavMeshData* data_ = nullptr;
    std::vector<Hole> holes_;
    std::vector<int> free_;  // free hole slots, the next one last
    Request requests_[MaxRequests];
    int requestCount_ = 0;
    dtCompressedTileRef updates_[MaxUpdates];
    int updateCount_ = 0;
    std::vector<TileState> tiles_;
    std::vector<unsigned char> scratch_;
    Counters counters_;
};

}  // namespace engine::nav
