/*
 * Gives the Detour tile cache its plug-ins for memory, layer storage and polygon flags, and reads
 * the finished mesh back out as counts, open edges and triangles. A tile build takes its working
 * memory from LinearAllocator, unpacks layers through CopyCompressor and lets WalkableProcess flag
 * the polygons. The readers walk the mesh's tile slots, skip those without a header, and give zero
 * or no output when there is no mesh. Creating and destroying NavMeshData keeps a process-wide
 * count of live meshes.
 */
#include "engine/navigation/internal/NavMeshData.h"

#include <cstdlib>
#include <cstring>

#include <recastnavigation/DetourNavMeshBuilder.h>

namespace engine {

namespace {

// A plain int without locking, so meshes must not be created or destroyed on several threads at
// once.
int liveMeshes = 0;

}  // namespace

namespace nav {

LinearAllocator::LinearAllocator(size_t capacity) : buffer_(capacity) {}

LinearAllocator::~LinearAllocator() {
    reset();
}

// Everything handed out since the last reset becomes invalid, since growing may move the buffer.
// The extra room is twice what spilled: 65536 bytes with 10000 spilled become 85536.
void LinearAllocator::reset() {
    for (void* p : overflow_) std::free(p);
    overflow_.clear();
    if (overflowBytes_ > 0) buffer_.resize(buffer_.size() + overflowBytes_ * 2);
    overflowBytes_ = 0;
    top_ = 0;
}

void* LinearAllocator::alloc(size_t size) {
    // Rounds up to a multiple of 16, so a request for 20 takes 32 and top_ stays a multiple of 16.
    const size_t aligned = (size + 15) & ~size_t(15);
    if (top_ + aligned <= buffer_.size()) {
        void* p = buffer_.data() + top_;
        top_ += aligned;
        return p;
    }
    // Too small this time: serve from the heap and grow at the next reset.
    void* p = std::malloc(aligned);
    if (p) {
        overflow_.push_back(p);
        overflowBytes_ += aligned;
    }
    return p;
}

// Single blocks are not given back; reset reclaims everything together.
void LinearAllocator::free(void*) {}

dtStatus CopyCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                  int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus CopyCompressor::decompress(const unsigned char* compressed, int compressedSize,
                                    unsigned char* buffer, int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void WalkableProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                              unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        polyAreas[i] = 0;
        // A query filter passes a polygon only if the two share a flag bit, so with flags 0 no
        // query would use it.
        polyFlags[i] = WalkableFlag;
    }
}

int liveMeshCount() {
    return liveMeshes;
}

}  // namespace nav

NavMeshData::NavMeshData() {
    ++liveMeshes;
}

NavMeshData::~NavMeshData() {
    cache.reset();
    mesh.reset();
    --liveMeshes;
}

int NavMeshData::tileCount() const {
    if (!mesh) return 0;
    // The const reference picks getTile's public overload; the non-const one is private to
    // dtNavMesh.
    const dtNavMesh& nav = *mesh;
    int count = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (tile && tile->header && tile->dataSize > 0) ++count;
    }
    return count;
}

int NavMeshData::polygonCount() const {
    if (!mesh) return 0;
    const dtNavMesh& nav = *mesh;
    int count = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        // Off-mesh connections are counted here too, unlike in forEachGroundPolygon.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

namespace {

// Every ground polygon of every built tile, with its index in the tile; off-mesh links are left out.
template <typename Visit>
void forEachGroundPolygon(const dtNavMesh& nav, Visit&& visit) {
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION) visit(*tile, poly, p);
        }
    }
}

}  // namespace

void NavMeshData::boundaryEdges(std::vector<std::pair<glm::vec3, glm::vec3>>& out) const {
    if (!mesh) return;
    forEachGroundPolygon(*mesh, [&out](const dtMeshTile& tile, const dtPoly& poly, int) {
        for (int e = 0; e < poly.vertCount; ++e) {
            // 0 means no neighbour; a value without DT_EXT_LINK names a polygon in the same tile,
            // so that edge is closed.
            bool boundary = poly.neis[e] == 0;
            if (poly.neis[e] & DT_EXT_LINK) {
                // A tile edge: open unless some link to the neighbouring tile leaves through it.
                boundary = true;
                // One link is enough to close the edge, even if the neighbour covers only part of
                // it.
                for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
                    if (tile.links[k].edge == e) {
                        boundary = false;
                        break;
                    }
                }
            }
            if (!boundary) continue;
            const float* a = &tile.verts[poly.verts[e] * 3];
            // The modulo closes the outline: with 4 corners, edge 3 runs from corner 3 back to
            // corner 0.
            const float* b = &tile.verts[poly.verts[(e + 1) % poly.vertCount] * 3];
            out.emplace_back(glm::vec3(a[0], a[1], a[2]), glm::vec3(b[0], b[1], b[2]));
        }
    });
}

void NavMeshData::debugTriangles(std::vector<glm::vec3>& out) const {
    if (!mesh) return;
    forEachGroundPolygon(*mesh, [&out](const dtMeshTile& tile, const dtPoly& poly, int p) {
        if (poly.vertCount < 3) return;
        auto corner = [&](int v) {
            const float* at = &tile.verts[poly.verts[v] * 3];
            return glm::vec3(at[0], at[1], at[2]);
        };
        if (!tile.detailMeshes) {
            // A fan around corner 0: 5 corners give the triangles 0-1-2, 0-2-3 and 0-3-4.
            for (int v = 2; v < poly.vertCount; ++v)
                out.insert(out.end(), {corner(0), corner(v - 1), corner(v)});
            return;
        }
        const dtPolyDetail& detail = tile.detailMeshes[p];
        for (int k = 0; k < detail.triCount; ++k) {
            const unsigned char* tri = &tile.detailTris[(detail.triBase + static_cast<unsigned>(k)) * 4];
            for (int v = 0; v < 3; ++v) {
                // Indices below vertCount are the polygon's own corners, higher ones count on into
                // the detail vertices: with 4 corners and vertBase 10, index 5 reads detail vertex
                // 11.
                if (tri[v] < poly.vertCount) {
                    out.push_back(corner(tri[v]));
                } else {
                    const float* at = &tile.detailVerts[(detail.vertBase + tri[v] - poly.vertCount) * 3];
                    out.emplace_back(at[0], at[1], at[2]);
                }
            }
        }
    });
}

}  // namespace engine
