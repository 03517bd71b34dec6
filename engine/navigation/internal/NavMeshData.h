#pragma once

// Internal to the navigation module: the Detour objects behind a built surface. Nothing outside
// engine/navigation includes this header.

#include <memory>
#include <utility>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace nav {

// Bump allocator for tile rebuilds: the tile cache resets it before every tile, so carving does not go
// through the heap once the buffer has grown to fit the largest tile.
class LinearAllocator final : public dtTileCacheAlloc {
public:
    explicit LinearAllocator(size_t capacity);
    ~LinearAllocator() override;
    LinearAllocator(const LinearAllocator&) = delete;
    LinearAllocator& operator=(const LinearAllocator&) = delete;

    void reset() override;
    void* alloc(size_t size) override;
    void free(void* ptr) override;

private:
    std::vector<unsigned char> buffer_;
    size_t top_ = 0;
    size_t overflowBytes_ = 0;
    std::vector<void*> overflow_;
};

// Level meshes are small; a plain copy keeps tile rebuilds cheap.
class CopyCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                      int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

// One area kind: every walkable polygon gets area 0 and flag bit 0.
class WalkableProcess final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

struct NavMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtTileCache* cache) const { dtFreeTileCache(cache); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

constexpr int MaxQueryNodes = 2048;
constexpr int MaxPathPolys = 256;
constexpr unsigned short WalkableFlag = 1;

// The filter for an area mask: area i is walkable when bit i is set.
inline unsigned short includeFlagsFor(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xffff);
}

// Built meshes alive in the process.
int liveMeshCount();

}  // namespace nav

struct NavMeshData {
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    NavMeshBuildSettings settings;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int tilesX = 0;
    int tilesZ = 0;

    nav::LinearAllocator allocator{64 * 1024};
    nav::CopyCompressor compressor;
    nav::WalkableProcess process;
    std::unique_ptr<dtTileCache, nav::NavMeshFree> cache;
    std::unique_ptr<dtNavMesh, nav::NavMeshFree> mesh;

    int tileCount() const;
    int polygonCount() const;
    void boundaryEdges(std::vector<std::pair<glm::vec3, glm::vec3>>& out) const;
    // The walkable surface as triangles, three corners each; appends to out.
    void debugTriangles(std::vector<glm::vec3>& out) const;
};

}  // namespace engine
