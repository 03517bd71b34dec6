/*
 * Turns box and triangle-mesh sources into a tiled Detour navmesh plus the tile cache its tiles
 * are built from. buildNavMeshData checks the settings, flattens the usable sources into one
 * world-space triangle list and looks that list up among the kept builds. On a miss it rasterises
 * the tiles, on several threads when allowed, packs their layers, builds navmesh tiles from them
 * and keeps a byte copy; on a hit it loads copies of the kept bytes instead. The kept builds, the
 * thread setting and the live mesh count are process-wide and have no lock, so builds and the
 * functions touching that state must not overlap; the helper threads use none of it.
 */
#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>
#include <thread>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Raised by the NavMeshData constructor and lowered by its destructor. It is a plain int, so these
// objects must not be made or destroyed on two threads at once.
int liveMeshes = 0;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

// Keeps the last Recast error for the build report.
class BuildContext final : public rcContext {
public:
    // Logging has to be on, since doLog is only reached through it; the timers are of no use here.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Takes the length from len, with a negative one clamped to 0 before the cast to an
        // unsigned size. Warnings and progress are dropped, and a later error replaces an earlier
        // one.
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(len, 0)));
    }
};

// The world-space triangle soup handed to Recast: verts is flat x, y, z, indices holds three per
// triangle and areas one per triangle. Unwalkable triangles are kept as well, because they still
// block the space they fill.
struct Triangles {
    std::vector<float> verts;
    std::vector<int> indices;
    std::vector<unsigned char> areas;
    // The bounds start inside out, so the first vertex sets both of them.
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    // How many triangles got the walkable area; at 0 the build stops before any rasterising.
    int walkable = 0;

    // Returns the index of the new vertex, which is the vertex count before the push: with 12
    // floats stored the next vertex is number 4. The bounds grow with each vertex, whether or not
    // a triangle uses it.
    int addVertex(const glm::vec3& v) {
        const int index = static_cast<int>(verts.size() / 3);
        verts.push_back(v.x);
        verts.push_back(v.y);
        verts.push_back(v.z);
        min = glm::min(min, v);
        max = glm::max(max, v);
        return index;
    }
    void addTriangle(int a, int b, int c, bool isWalkable) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
        areas.push_back(isWalkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        if (isWalkable) ++walkable;
    }
    int count() const { return static_cast<int>(areas.size()); }
};

std::string sourceLabel(const std::string& owner, size_t index) {
    return str("NavMeshSurface '", owner, "': source ", index);
}

// Adds 8 corners and 12 triangles. The transform must be invertible, which usableSource checks
// beforehand, since the face normals go through its inverse.
void addBox(const NavMeshBuildSource& source, float cosSlope, Triangles& out) {
    const glm::vec3 h = source.size * 0.5f;
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z, so corner 5 (binary 101) is
        // +x, -y, +z. The face table relies on this numbering.
        const glm::vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = out.addVertex(glm::vec3(source.transform * glm::vec4(local, 1.0f)));
    }
    // Faces by corner bits, each with its outward normal; winding does not matter to the rasteriser.
    struct Face {
        int a, b, c, d;
        glm::vec3 normal;
    };
    // The four corners go round the face, so that a, b, c and a, c, d split it into two triangles
    // without overlap.
    static constexpr Face faces[6] = {
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 5, 4, {0, -1, 0}}, {1, 3, 7, 5, {1, 0, 0}},
        {0, 2, 6, 4, {-1, 0, 0}}, {4, 5, 7, 6, {0, 0, 1}},  {0, 1, 3, 2, {0, 0, -1}},
    };
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale, where
    // the plain matrix would tilt them and misjudge the slope.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(source.transform)));
    for (const Face& f : faces) {
        const glm::vec3 n = normalMatrix * f.normal;
        const float len = glm::length(n);
        // The sign of n.y counts here, so the underside of a box is never floor. With a 45 degree
        // limit cosSlope is about 0.707: a box tilted by 30 degrees has a top with n.y / len of
        // about 0.866 and passes, one tilted by 60 degrees has 0.5 and does not.
        const bool walkable = source.walkable && len > 0.0f && n.y / len >= cosSlope;
        out.addTriangle(corner[f.a], corner[f.b], corner[f.c], walkable);
        out.addTriangle(corner[f.a], corner[f.c], corner[f.d], walkable);
    }
}

// Appends the vertices in world space and shifts the indices by the number of vertices already
// there. The indices are used unchecked, so usableSource must have accepted the source first.
void addMesh(const NavMeshBuildSource& source, float cosSlope, Triangles& out) {
    const int base = static_cast<int>(out.verts.size() / 3);
    for (const glm::vec3& v : source.vertices)
        out.addVertex(glm::vec3(source.transform * glm::vec4(v, 1.0f)));
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const int a = base + source.indices[i], b = base + source.indices[i + 1],
                  c = base + source.indices[i + 2];
        const glm::vec3 pa(out.verts[a * 3], out.verts[a * 3 + 1], out.verts[a * 3 + 2]);
        const glm::vec3 pb(out.verts[b * 3], out.verts[b * 3 + 1], out.verts[b * 3 + 2]);
        const glm::vec3 pc(out.verts[c * 3], out.verts[c * 3 + 1], out.verts[c * 3 + 2]);
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        // A triangle with no area has a zero normal; the length test keeps it from dividing by
        // zero and marks it unwalkable.
        const float len = glm::length(n);
        // Meshes come in either winding, so a face counts as floor by its slope alone.
        const bool walkable = source.walkable && len > 0.0f && std::abs(n.y) / len >= cosSlope;
        out.addTriangle(a, b, c, walkable);
    }
}

// Checks one source; false (after one warning) when it cannot be used.
bool usableSource(const NavMeshBuildSource& source, const std::string& owner, size_t index) {
    if (!finite(source.transform)) {
        Debug::warning(str(sourceLabel(owner, index), " has a non-finite transform; left out"));
        return false;
    }
    if (source.shape == NavMeshBuildSource::Shape::Box) {
        if (!finite(source.size) || source.size.x < 0 || source.size.y < 0 || source.size.z < 0) {
            Debug::warning(str(sourceLabel(owner, index), " is a box with a bad size; left out"));
            return false;
        }
        // A zero determinant means that the box is squashed onto a plane or less, which leaves
        // addBox no inverse to take its normals through.
        if (glm::determinant(glm::mat3(source.transform)) == 0.0f) {
            Debug::warning(str(sourceLabel(owner, index), " has a flat transform; left out"));
            return false;
        }
        return true;
    }
    // The index checks come before anything is added, so a bad source leaves no part of itself in
    // the triangle list. An empty mesh passes and adds nothing.
    if (source.indices.size() % 3 != 0) {
        Debug::warning(str(sourceLabel(owner, index), " has ", source.indices.size(),
                           " indices, not whole triangles; left out"));
        return false;
    }
    for (const glm::vec3& v : source.vertices) {
        if (!finite(v)) {
            Debug::warning(str(sourceLabel(owner, index), " has a non-finite vertex; left out"));
            return false;
        }
    }
    const int count = static_cast<int>(source.vertices.size());
    for (int i : source.indices) {
        if (i < 0 || i >= count) {
            Debug::warning(str(sourceLabel(owner, index), " has index ", i, " outside its ", count,
                               " vertices; left out"));
            return false;
        }
    }
    return true;
}

// Gives the first problem found, or an empty string when the settings can be used. The finite
// tests also reject NaN, which would slip through a plain comparison such as agentRadius < 0.
std::string checkSettings(const NavMeshBuildSettings& s) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight)) return "cell size and height must be positive";
    if (!positive(s.agentHeight)) return "agent height must be positive";
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0) return "agent radius must not be negative";
    if (!std::isfinite(s.agentClimb) || s.agentClimb < 0) return "agent climb must not be negative";
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope <= 0 || s.agentMaxSlope >= 90)
        return "agent max slope must be between 0 and 90 degrees";
    // Bounds the border below: at 60 cells it is 63 on each side, which still leaves room for
    // tiles of up to 129 cells.
    if (s.agentRadius / s.cellSize > 60) return "agent radius is too many cells wide";
    if (s.maxObstacles < 1 || s.maxObstacles > 0xfffe) return "max obstacles must be between 1 and 65534";
    // Must agree with borderSize in buildNavMeshData: the radius in whole cells plus 3. A radius
    // of 0.5 with cells of 0.25 gives 5, so the largest tile size is 255 - 10 = 245.
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
    if (s.tileSize < 8 || s.tileSize + 2 * border > 255)
        return str("tile size ", s.tileSize, " must be between 8 and ", 255 - 2 * border, " cells");
    return {};
}

// One packed layer in memory from dtAlloc. Nothing frees it by itself: whoever holds it must call
// dtFree or hand it to the tile cache.
struct TileLayer {
    unsigned char* data = nullptr;
    int size = 0;
};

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
    // Compared with the grid of the new build before the entry is used, since layers are stored by
    // tile index and would land in the wrong tiles on another grid.
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<std::vector<unsigned char>>> layers;  // per tile, per layer, the packed bytes
    std::vector<std::vector<unsigned char>> meshTiles;            // navmesh tile data, in the order added
    // Size of the geometry, layers and tiles, filled in by keepBuild and used for the byte limit.
    size_t bytes = 0;
};

constexpr size_t kBuildCacheEntries = 12;
constexpr size_t kBuildCacheBytes = 64u << 20;

// Least recently used first.
std::vector<CachedBuild>& buildCache() {
    static std::vector<CachedBuild> cache;
    return cache;
}

// Folds the bytes in one at a time, so their order matters. Passing the previous result as h
// chains several arrays into one hash.
template <typename T>
uint64_t hashBytes(uint64_t h, const T* data, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < count * sizeof(T); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t hashInputs(const Triangles& tris, const NavMeshBuildSettings& s) {
    uint64_t h = 14695981039346656037ull;
    h = hashBytes(h, tris.verts.data(), tris.verts.size());
    h = hashBytes(h, tris.indices.data(), tris.indices.size());
    h = hashBytes(h, tris.areas.data(), tris.areas.size());
    // The settings are copied into plain arrays first, so that padding inside the struct, whose
    // bytes are not defined, cannot reach the hash. A setting added to the struct and used by the
    // build belongs here and in sameSettings.
    const float fields[] = {s.agentRadius,   s.agentHeight, s.agentClimb,
                            s.agentMaxSlope, s.cellSize,    s.cellHeight};
    h = hashBytes(h, fields, std::size(fields));
    const int counts[] = {s.tileSize, s.maxObstacles};
    return hashBytes(h, counts, std::size(counts));
}

// Compares bit patterns, so floats must be identical and not merely equal. The empty test keeps
// memcmp from being called with the null pointer an empty vector may return.
template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Guards a hit against settings that differ; one left out here could let a build made with another
// value be reused.
bool sameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentClimb == b.agentClimb &&
           a.agentMaxSlope == b.agentMaxSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
           a.tileSize == b.tileSize && a.maxObstacles == b.maxObstacles;
}

// The matching entry, moved to the most recently used end; null on a miss.
const CachedBuild* findCachedBuild(uint64_t hash, const Triangles& tris,
                                   const NavMeshBuildSettings& settings) {
    auto& cache = buildCache();
    for (size_t i = 0; i < cache.size(); ++i) {
        const CachedBuild& e = cache[i];
        // The cheap hash test comes first, so the long geometry comparisons hardly ever run for an
        // entry that does not match.
        if (e.hash != hash || !sameSettings(e.settings, settings) || !sameBytes(e.verts, tris.verts) ||
            !sameBytes(e.indices, tris.indices) || !sameBytes(e.areas, tris.areas)) {
            continue;
        }
        // Rotating moves the hit to the back and keeps the order of the rest: a hit on B in A B C
        // D gives A C D B. The reference e names another entry afterwards, which is why the result
        // is taken from the back.
        std::rotate(cache.begin() + static_cast<std::ptrdiff_t>(i),
                    cache.begin() + static_cast<std::ptrdiff_t>(i) + 1, cache.end());
        return &cache.back();
    }
    return nullptr;
}

// Stores a finished build at the most recently used end and drops old ones from the front until
// both limits hold. This moves entries about, so a pointer from findCachedBuild must not be used
// after it.
void keepBuild(CachedBuild entry) {
    entry.bytes =
        entry.verts.size() * sizeof(float) + entry.indices.size() * sizeof(int) + entry.areas.size();
    for (const auto& tile : entry.layers) {
        for (const auto& layer : tile) entry.bytes += layer.size();
    }
    for (const auto& tile : entry.meshTiles) entry.bytes += tile.size();
    // A build over the byte limit on its own is not kept; returning here spares the other entries,
    // which would be dropped for nothing.
    if (entry.bytes > kBuildCacheBytes) return;
    auto& cache = buildCache();
    size_t total = entry.bytes;
    for (const CachedBuild& e : cache) total += e.bytes;
    size_t drop = 0;
    // Counts the slot the new entry will take: with 12 entries kept one must go, leaving 11 plus
    // the new one.
    while (drop < cache.size() && (cache.size() - drop >= kBuildCacheEntries || total > kBuildCacheBytes)) {
        total -= cache[drop].bytes;
        ++drop;
    }
    cache.erase(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(drop));
    cache.push_back(std::move(entry));
}

int buildThreads = 0;  // 0: as many as the machine has, up to a few

// Threads to start besides the calling one. With the default, 16 hardware threads give min(16, 8)
// - 1 = 7; a machine that reports 0 gives no helpers. A number set through setBuildThreads is not
// capped at 8.
size_t buildHelpers() {
    const unsigned wanted = buildThreads > 0 ? static_cast<unsigned>(buildThreads)
                                             : std::min(std::thread::hardware_concurrency(), 8u);
    return wanted > 1 ? wanted - 1 : 0;
}

// Rasterises one tile and packs its layers into out; the error, or empty on success.
std::string rasteriseTile(const rcConfig& cfg, const Triangles& tris, const glm::vec3& bmin,
                          const glm::vec3& bmax, int tx, int tz, BuildContext& ctx,
                          std::vector<TileLayer>& out) {
    // Each tile is rasterised with a border all round, so that filtering and erosion at its edge
    // see the neighbouring geometry. With 64 cells of 0.25 and a border of 5, tile 1 runs from
    // 14.75 to 33.25 past bmin.x, which is 74 cells.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    rcConfig tcfg = cfg;
    tcfg.bmin[0] = bmin.x + static_cast<float>(tx) * tileWorld - border;
    tcfg.bmin[1] = bmin.y;
    tcfg.bmin[2] = bmin.z + static_cast<float>(tz) * tileWorld - border;
    tcfg.bmax[0] = bmin.x + static_cast<float>(tx + 1) * tileWorld + border;
    tcfg.bmax[1] = bmax.y;
    tcfg.bmax[2] = bmin.z + static_cast<float>(tz + 1) * tileWorld + border;

    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                               rcFreeCompactHeightfield);
    std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> lset(
        rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
    // One context serves many tiles on a thread, so an earlier tile's message must not show up in
    // this one's error.
    ctx.lastError.clear();
    // The && chain stops at the first failure, including a failed allocation, before a null
    // pointer is dereferenced.
    bool ok =
        solid && chf && lset &&
        rcCreateHeightfield(&ctx, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs, tcfg.ch) &&
        rcRasterizeTriangles(&ctx, tris.verts.data(), static_cast<int>(tris.verts.size() / 3),
                             tris.indices.data(), tris.areas.data(), tris.count(), *solid,
                             tcfg.walkableClimb);
    if (ok) {
        // The filters change the walkable marks on the solid spans, so they must run before the
        // compact heightfield is built from those spans.
        rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid);
        ok = rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf) &&
             rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset);
    }
    if (!ok) {
        return str("rasterising tile ", tx, ",", tz, " failed", ctx.lastError.empty() ? "" : ": ",
                   ctx.lastError);
    }
    // Floors above one another in the same tile become separate layers. A tile with no walkable
    // ground has none and still counts as a success.
    for (int i = 0; i < lset->nlayers && i < 255; ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache calls its second ground axis y, so the z index of the tile goes here.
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
        nav::CopyCompressor compressor;
        // Allocates built.data, which then belongs to out. When a later layer fails, those already
        // pushed stay in out for the caller to free.
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &built.data, &built.size))) {
            return str("packing tile ", tx, ",", tz, " failed");
        }
        out.push_back(built);
    }
    return {};
}

}  // namespace

namespace nav {

// The capacity is only a starting size; reset raises it when a use has needed more.
LinearAllocator::LinearAllocator(size_t capacity) : buffer_(capacity) {}

LinearAllocator::~LinearAllocator() {
    reset();
}

// Makes every pointer handed out since the last reset invalid. The buffer can grow only here,
// because a resize may move it while blocks are still in use. If 160 bytes went to the heap, it
// grows by 320.
void LinearAllocator::reset() {
    for (void* p : overflow_) std::free(p);
    overflow_.clear();
    if (overflowBytes_ > 0) buffer_.resize(buffer_.size() + overflowBytes_ * 2);
    overflowBytes_ = 0;
    top_ = 0;
}

// Sizes are rounded up to a multiple of 16, so 20 bytes take 32 and the next block starts at a
// multiple of 16 within the buffer. Returns null only when the heap fallback fails.
void* LinearAllocator::alloc(size_t size) {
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

// Single blocks are not given back; their space returns at the next reset.
void LinearAllocator::free(void*) {}

// Stores the layer as it is, so packing and unpacking cost one copy. A destination that is too
// small fails before anything is written.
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

// Gives each polygon of a new tile the same area and flag. The flag matters: a Detour query filter
// accepts a polygon only if one of its flags is included, so polygons left at 0 could not be
// walked on.
void WalkableProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                              unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        polyAreas[i] = 0;
        polyFlags[i] = WalkableFlag;
    }
}

}  // namespace nav

NavMeshData::NavMeshData() {
    ++liveMeshes;
}

NavMeshData::~NavMeshData() {
    // Releases the cache while the allocator, compressor and process it points to still exist,
    // whatever order the members are declared in.
    cache.reset();
    mesh.reset();
    --liveMeshes;
}

int nav::liveMeshCount() {
    return liveMeshes;
}

// A negative number counts as 0, the automatic choice. It affects later builds only, and their
// speed rather than their result.
void nav::setBuildThreads(int threads) {
    buildThreads = std::max(threads, 0);
}

// Meshes already built are unaffected, since each holds its own copies of the bytes.
void nav::clearBuildCache() {
    buildCache().clear();
}

int NavMeshData::tileCount() const {
    if (!mesh) return 0;
    const dtNavMesh& nav = *mesh;
    int count = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        // The tile array has a slot for each possible tile; a slot without a header is free.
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
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Appends to out without clearing it. An edge is reported when no polygon lies across it, either
// inside the tile or over the tile's border.
void NavMeshData::boundaryEdges(std::vector<std::pair<glm::vec3, glm::vec3>>& out) const {
    if (!mesh) return;
    const dtNavMesh& nav = *mesh;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // These polygons stand for a link between two points and have no outline.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int e = 0; e < poly.vertCount; ++e) {
                // A neighbour value of 0 means a wall, and a plain number another polygon in this
                // tile. DT_EXT_LINK marks an edge on the tile's border, whose neighbours are found
                // only through the links.
                bool boundary = poly.neis[e] == 0;
                if (poly.neis[e] & DT_EXT_LINK) {
                    // A tile edge: open unless some link to the neighbouring tile leaves through it.
                    boundary = true;
                    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                        if (tile->links[k].edge == e) {
                            boundary = false;
                            break;
                        }
                    }
                }
                if (!boundary) continue;
                const float* a = &tile->verts[poly.verts[e] * 3];
                // The modulo closes the outline: edge 3 of a quad runs from corner 3 back to
                // corner 0.
                const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
                out.emplace_back(glm::vec3(a[0], a[1], a[2]), glm::vec3(b[0], b[1], b[2]));
            }
        }
    }
}

namespace nav {

// Returns null with the reason in report.error on failure. A source that cannot be used does not
// fail the build; it is counted in skippedSources and the rest are built without it.
std::unique_ptr<NavMeshData> buildNavMeshData(const std::vector<NavMeshBuildSource>& sources,
                                              const NavMeshBuildSettings& settings, const std::string& owner,
                                              BuildReport& report) {
    report = {};
    if (std::string problem = checkSettings(settings); !problem.empty()) {
        report.error = "bad settings: " + problem;
        return nullptr;
    }

    Triangles tris;
    // Slopes are compared as cosines, the y of a unit normal, so a larger value means flatter
    // ground.
    const float cosSlope = std::cos(glm::radians(settings.agentMaxSlope));
    for (size_t i = 0; i < sources.size(); ++i) {
        const NavMeshBuildSource& source = sources[i];
        if (!usableSource(source, owner, i)) {
            ++report.skippedSources;
            continue;
        }
        if (source.shape == NavMeshBuildSource::Shape::Box) {
            addBox(source, cosSlope, tris);
        } else {
            addMesh(source, cosSlope, tris);
        }
    }
    report.triangles = tris.count();
    if (tris.walkable == 0) {
        report.error = str("nothing walkable among ", sources.size(), " sources");
        return nullptr;
    }

    const uint64_t inputHash = hashInputs(tris, settings);
    // Points into the kept builds. It stays good through the whole reuse path because nothing
    // changes them before that path returns.
    const CachedBuild* cached = findCachedBuild(inputHash, tris, settings);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never promises the agent more
    // than it can do. With cells of 0.25, a height of 1.9 becomes 8 cells, a radius of 0.6 becomes
    // 3 and a climb of 0.4 becomes 1.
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

    // Span tops round up to the next cell. Putting the height grid a hair below whole multiples of the cell
    // height keeps floors that lie on such a multiple (the usual case) exactly at their height.
    glm::vec3 bmin = tris.min;
    // With a cell height of 0.2 and the lowest point at 0, the grid starts at -0.198. A floor at 0
    // is then 0.99 cells up, rounds to 1 and lands at 0.002; starting at exactly -0.2, a rounding
    // error could push it up a whole cell.
    bmin.y = (std::floor(tris.min.y / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    const glm::vec3 bmax = tris.max + glm::vec3(0.0f, cfg.ch, 0.0f);
    int gridW = 0, gridH = 0;
    rcCalcGridSize(&bmin.x, &bmax.x, cfg.cs, &gridW, &gridH);
    // Rounds up, so a partly filled last tile is included: 130 cells with tiles of 64 give 193 /
    // 64 = 3.
    const int tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
    // Multiplied in 64 bits so that a huge level cannot overflow the test itself; past it the
    // product fits an int.
    if (static_cast<long long>(tilesX) * tilesZ > (1 << 16)) {
        report.error = str("the level is too large: ", tilesX, " x ", tilesZ, " tiles");
        return nullptr;
    }

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Sized once before any thread starts and not resized after, so threads can fill different
    // slots without a lock.
    std::vector<std::vector<TileLayer>> tileLayers(static_cast<size_t>(tilesX * tilesZ));
    int layerTotal = 0;
    // For the early returns up to the point where the tile cache takes over the buffers.
    const auto freeLayers = [&tileLayers] {
        for (auto& layers : tileLayers) {
            for (TileLayer& l : layers) dtFree(l.data);
            layers.clear();
        }
    };

    const bool fromCache = cached && cached->tilesX == tilesX && cached->tilesZ == tilesZ;
    if (fromCache) {
        for (size_t t = 0; t < cached->layers.size() && t < tileLayers.size(); ++t) {
            for (const auto& bytes : cached->layers[t]) {
                TileLayer layer;
                layer.size = static_cast<int>(bytes.size());
                // dtAlloc is needed because the tile cache will release this buffer with dtFree.
                layer.data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
                if (!layer.data) {
                    freeLayers();
                    report.error = "out of memory for the tile layers";
                    return nullptr;
                }
                std::copy(bytes.begin(), bytes.end(), layer.data);
                tileLayers[t].push_back(layer);
                ++layerTotal;
            }
        }
    }

    if (!fromCache) {
        const size_t tileCount = tileLayers.size();
        std::vector<std::string> errors(tileCount);
        std::atomic<size_t> next{0};
        const auto work = [&] {
            // One context per thread, since each holds the text of its own last error.
            BuildContext tileCtx;
            // The atomic counter gives each tile index to exactly one thread, and a thread that
            // gets easy tiles simply takes more of them.
            for (size_t t = next++; t < tileCount; t = next++) {
                // Tiles are numbered row by row: with 3 tiles along x, index 7 is x 1, z 2.
                const int tx = static_cast<int>(t) % tilesX, tz = static_cast<int>(t) / tilesX;
                errors[t] = rasteriseTile(cfg, tris, bmin, bmax, tx, tz, tileCtx, tileLayers[t]);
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
        // Joining must come before the errors and layers are read, and before the locals that work
        // refers to go away.
        for (std::thread& t : threads) t.join();
        // Reads the results in tile order, so which error is reported does not depend on thread
        // timing.
        for (size_t t = 0; t < tileCount; ++t) {
            if (!errors[t].empty()) {
                freeLayers();
                report.error = errors[t];
                return nullptr;
            }
            layerTotal += static_cast<int>(tileLayers[t].size());
        }
    }
    if (layerTotal == 0) {
        report.error = "no walkable surface is left once the agent's size is taken into account";
        return nullptr;
    }
    // The copies are taken now because the layer buffers are handed to the tile cache further
    // down. On a reuse the entry stays empty, as the kept one is still there.
    CachedBuild entry;
    if (!fromCache) {
        entry.hash = inputHash;
        entry.verts = tris.verts;
        entry.indices = tris.indices;
        entry.areas = tris.areas;
        entry.settings = settings;
        entry.tilesX = tilesX;
        entry.tilesZ = tilesZ;
        entry.layers.resize(tileLayers.size());
        for (size_t t = 0; t < tileLayers.size(); ++t) {
            for (const TileLayer& layer : tileLayers[t]) {
                entry.layers[t].emplace_back(layer.data, layer.data + layer.size);
            }
        }
    }

    auto data = std::make_unique<NavMeshData>();
    data->settings = settings;
    data->boundsMin = bmin;
    data->boundsMax = bmax;
    data->tilesX = tilesX;
    data->tilesZ = tilesZ;

    // Detour packs tile and polygon numbers into one reference, so more tiles leave fewer polygons
    // in each. 100 layers need 128 tiles or 7 bits, leaving 14 bits or 16384 polygons per tile.
    // 16385 layers need 15 bits, which leaves 7 and is refused.
    const int maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned int>(layerTotal)));
    const int tileBits = static_cast<int>(dtIlog2(static_cast<unsigned int>(maxTiles)));
    const int polyBits = std::min(22 - tileBits, 14);
    if (polyBits < 8) {
        freeLayers();
        report.error = str("the level has too many tile layers (", layerTotal, ")");
        return nullptr;
    }

    dtTileCacheParams tcparams{};
    std::copy(&bmin.x, &bmin.x + 3, tcparams.orig);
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

    dtNavMeshParams params{};
    std::copy(&bmin.x, &bmin.x + 3, params.orig);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = maxTiles;
    params.maxPolys = 1 << polyBits;

    data->cache.reset(dtAllocTileCache());
    data->mesh.reset(dtAllocNavMesh());
    // The cache keeps pointers to the allocator, compressor and process inside data, so the object
    // must stay at its address for as long as the cache lives.
    if (!data->cache || !data->mesh ||
        dtStatusFailed(data->cache->init(&tcparams, &data->allocator, &data->compressor, &data->process)) ||
        dtStatusFailed(data->mesh->init(&params))) {
        freeLayers();
        report.error = "could not set up the tile cache";
        return nullptr;
    }

    for (auto& layers : tileLayers) {
        for (TileLayer& layer : layers) {
            // With this flag the cache owns the buffer once the tile is added; after a failure it
            // is still ours to free. Either way the pointer is cleared, so that tileLayers no
            // longer claims it.
            if (dtStatusFailed(
                    data->cache->addTile(layer.data, layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(layer.data);
            }
            layer.data = nullptr;
        }
    }
    if (fromCache) {
        report.reused = true;
        // The tiles a fresh build would make from these layers, added in the same order so that they get the
        // same references too. Adding a tile sets up its links again from scratch.
        for (const auto& bytes : cached->meshTiles) {
            // A copy, because the navmesh writes links into the tile and frees it in the end,
            // while the kept bytes must remain for the next reuse.
            auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
            if (!copy) {
                report.error = "out of memory for a navmesh tile";
                return nullptr;
            }
            std::copy(bytes.begin(), bytes.end(), copy);
            if (dtStatusFailed(data->mesh->addTile(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0,
                                                   nullptr))) {
                dtFree(copy);
                report.error = "adding a kept navmesh tile failed";
                return nullptr;
            }
        }
        return data;
    }

    constexpr int MaxLayersAt = 32;
    dtCompressedTileRef refs[MaxLayersAt];
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            const int count = data->cache->getTilesAt(tx, tz, refs, MaxLayersAt);
            for (int i = 0; i < count; ++i) {
                // Building a tile also adds it to the navmesh, in place of any tile already at
                // that position and layer.
                if (dtStatusFailed(data->cache->buildNavMeshTile(refs[i], data->mesh.get()))) {
                    report.error = str("building navmesh tile ", tx, ",", tz, " failed");
                    return nullptr;
                }
                const dtCompressedTile* packed = data->cache->getTileByRef(refs[i]);
                const dtMeshTile* tile =
                    packed ? data->mesh->getTileAt(tx, tz, packed->header->tlayer) : nullptr;
                // A layer too small to give any polygon builds without error but leaves no tile,
                // so there may be nothing to copy.
                if (tile && tile->header && tile->dataSize > 0)
                    entry.meshTiles.emplace_back(tile->data, tile->data + tile->dataSize);
            }
        }
    }
    // Reached only after all the tiles were built, so a failed build is never kept.
    keepBuild(std::move(entry));
    return data;
}

}  // namespace nav

}  // namespace engine
