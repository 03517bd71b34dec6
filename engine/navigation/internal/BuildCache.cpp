/*
 * Holds finished navmesh builds in one list shared by the whole process and hands them back when
 * the same triangles and settings come in again. A builder hashes its inputs, looks them up, and
 * on a miss passes its result to keepBuild. The list's order is the record of use: a hit moves its
 * entry to the back, and eviction takes from the front. Callers get pointers and references into
 * the list itself.
 */
#include "engine/navigation/internal/BuildCache.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/navigation/NavMeshBuildControl.h"

namespace engine::nav {

namespace {

constexpr size_t kBuildCacheEntries = 12;
constexpr size_t kBuildCacheBytes = 64u << 20;

// Least recently used first.
std::vector<CachedBuild>& buildCache() {
    static std::vector<CachedBuild> cache;
    return cache;
}

template <typename T>
uint64_t hashBytes(uint64_t h, const T* data, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // count is in elements, so the loop runs over count * sizeof(T) bytes; a count of zero returns
    // h unchanged.
    for (size_t i = 0; i < count * sizeof(T); ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty test keeps memcmp from being given null pointers.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool sameSettings(const NavMeshBuildSettings& a, const NavMeshBuildSettings& b) {
    // Compared field by field, so padding bytes play no part. A new setting that affects the build
    // has to be added here and in hashInputs.
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.agentClimb == b.agentClimb &&
           a.agentMaxSlope == b.agentMaxSlope && a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
           a.tileSize == b.tileSize && a.maxObstacles == b.maxObstacles;
}

}  // namespace

uint64_t hashInputs(const Triangles& tris, const NavMeshBuildSettings& s) {
    // The order of these steps is part of the baked file: readEntry recomputes this hash and
    // refuses an entry whose stored one differs.
    uint64_t h = 14695981039346656037ull;
    h = hashBytes(h, tris.verts.data(), tris.verts.size());
    h = hashBytes(h, tris.indices.data(), tris.indices.size());
    h = hashBytes(h, tris.areas.data(), tris.areas.size());
    const float fields[] = {s.agentRadius,   s.agentHeight, s.agentClimb,
                            s.agentMaxSlope, s.cellSize,    s.cellHeight};
    h = hashBytes(h, fields, std::size(fields));
    const int counts[] = {s.tileSize, s.maxObstacles};
    return hashBytes(h, counts, std::size(counts));
}

const CachedBuild* findCachedBuild(uint64_t hash, const Triangles& tris,
                                   const NavMeshBuildSettings& settings) {
    auto& cache = buildCache();
    for (size_t i = 0; i < cache.size(); ++i) {
        const CachedBuild& e = cache[i];
        if (e.hash != hash || !sameSettings(e.settings, settings) || !sameBytes(e.verts, tris.verts) ||
            !sameBytes(e.indices, tris.indices) || !sameBytes(e.areas, tris.areas)) {
            continue;
        }
        // Moves the hit to the back and keeps the others in order: with A B C D and i = 1, the
        // list becomes A C D B.
        std::rotate(cache.begin() + static_cast<std::ptrdiff_t>(i),
                    cache.begin() + static_cast<std::ptrdiff_t>(i) + 1, cache.end());
        return &cache.back();
    }
    return nullptr;
}

const std::vector<CachedBuild>& keptBuilds() {
    return buildCache();
}

void keepBuild(CachedBuild entry) {
    entry.bytes =
        entry.verts.size() * sizeof(float) + entry.indices.size() * sizeof(int) + entry.areas.size();
    for (const auto& tile : entry.layers) {
        for (const auto& layer : tile) entry.bytes += layer.size();
    }
    for (const auto& tile : entry.meshTiles) entry.bytes += tile.size();
    // A build over the size limit on its own is not kept, and nothing is evicted for it.
    if (entry.bytes > kBuildCacheBytes) return;
    auto& cache = buildCache();
    size_t total = entry.bytes;
    for (const CachedBuild& e : cache) total += e.bytes;
    size_t drop = 0;
    // Drops from the front until there is a free place and the total, new entry included, fits.
    // With 12 small entries, 12 - 0 >= 12 drops one and 11 - the new size of the list - leaves
    // room for the push.
    while (drop < cache.size() && (cache.size() - drop >= kBuildCacheEntries || total > kBuildCacheBytes)) {
        total -= cache[drop].bytes;
        ++drop;
    }
    cache.erase(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(drop));
    cache.push_back(std::move(entry));
}

void clearBuildCache() {
    buildCache().clear();
}

}  // namespace engine::nav
