// The kept builds as a file: the game bakes its levels' builds when it is built and starts with them kept,
// so no level rasterises its mesh at start-up either.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/internal/BuildCache.h"

namespace engine::nav {

namespace {

// The tile bytes are Detour's own, laid out for this build of the game: a file of another layout, format or
// Detour version is refused whole.
constexpr char kMagic[8] = {'H', 'W', 'N', 'A', 'V', 'B', 'K', '1'};
// Packs both versions and both header sizes into one word, eight bits each while they stay below
// 256. Versions 7 and 1 with headers of 100 and 56 bytes would give 0x07016438, and a change in
// one of the four gives another word.
constexpr uint32_t kLayout = (static_cast<uint32_t>(DT_NAVMESH_VERSION) << 24) |
                             (static_cast<uint32_t>(DT_TILECACHE_VERSION) << 16) |
                             (static_cast<uint32_t>(sizeof(dtMeshHeader)) << 8) |
                             static_cast<uint32_t>(sizeof(dtTileCacheLayerHeader));
constexpr uint64_t kFnvOffset = 14695981039346656037ull;

// The same steps as hashBytes, over plain bytes. It makes the checksum of everything behind the
// file's head, so saving and loading must start from the same offset and cover the same range.
uint64_t fnv(uint64_t h, const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Appends values to one growing buffer as their bytes lie in memory, with no gaps or type marks.
// The reader therefore has to ask for the same types in the same order.
class Writer {
public:
    template <typename T>
    void value(const T& v) {
        // Raw bytes only stand for the value when the type holds no pointers to data it owns, such
        // as a vector's, so those go through vector() instead.
        static_assert(std::is_trivially_copyable_v<T>);
        raw(&v, sizeof(T));
    }
    template <typename T>
    void vector(const std::vector<T>& v) {
        // The element count goes first as 64 bits, so an empty vector is still written as a zero
        // count and the reader stays in step.
        value(static_cast<uint64_t>(v.size()));
        if (!v.empty()) raw(v.data(), v.size() * sizeof(T));
    }
    std::vector<unsigned char> bytes;

private:
    void raw(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
};

// Reads from a buffer, refusing (rather than allocating for) any count the rest of the buffer cannot hold.
class Reader {
public:
    // Only points into the buffer, which has to outlive the reader.
    Reader(const unsigned char* data, size_t size) : p_(data), end_(data + size) {}
    template <typename T>
    bool value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // p_ moves only after a check like this one, so end_ - p_ is never negative and the cast
        // to size_t holds.
        if (static_cast<size_t>(end_ - p_) < sizeof(T)) return false;
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return true;
    }
    template <typename T>
    bool vector(std::vector<T>& v) {
        uint64_t count = 0;
        // Divides what is left rather than multiplying the count, since a huge count times the
        // element size could wrap to a small number. With 10 bytes left and 4-byte floats, 10 / 4
        // = 2, so a count of 3 is refused before anything is allocated.
        if (!value(count) || count > static_cast<uint64_t>(end_ - p_) / sizeof(T)) return false;
        v.resize(static_cast<size_t>(count));
        if (count > 0) std::memcpy(v.data(), p_, static_cast<size_t>(count) * sizeof(T));
        p_ += count * sizeof(T);
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

// Field order has to match readEntry exactly. The entry's bytes total is left out because
// keepBuild works it out again on loading.
void writeEntry(Writer& w, const CachedBuild& e) {
    w.value(e.hash);
    w.vector(e.verts);
    w.vector(e.indices);
    w.vector(e.areas);
    w.value(e.settings);
    w.value(static_cast<int32_t>(e.tilesX));
    w.value(static_cast<int32_t>(e.tilesZ));
    w.value(static_cast<uint64_t>(e.layers.size()));
    for (const auto& tile : e.layers) {
        w.value(static_cast<uint64_t>(tile.size()));
        for (const auto& layer : tile) w.vector(layer);
    }
    w.value(static_cast<uint64_t>(e.meshTiles.size()));
    for (const auto& tile : e.meshTiles) w.vector(tile);
}

// Whether the bytes look like what Detour made: its headers are checked before anything reads the tiles.
bool plausibleTiles(const CachedBuild& e) {
    for (const auto& tile : e.layers) {
        for (const auto& layer : tile) {
            dtTileCacheLayerHeader header;
            if (layer.size() < sizeof(header)) return false;
            // The header is copied out because the vector's bytes are not typed as a header and
            // should not be read through a cast pointer.
            std::memcpy(&header, layer.data(), sizeof(header));
            if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) return false;
        }
    }
    for (const auto& tile : e.meshTiles) {
        dtMeshHeader header;
        if (tile.size() < sizeof(header)) return false;
        std::memcpy(&header, tile.data(), sizeof(header));
        if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    }
    return true;
}

bool readEntry(Reader& r, CachedBuild& e) {
    int32_t tilesX = 0, tilesZ = 0;
    uint64_t tileCount = 0, meshTileCount = 0;
    if (!r.value(e.hash) || !r.vector(e.verts) || !r.vector(e.indices) || !r.vector(e.areas) ||
        !r.value(e.settings) || !r.value(tilesX) || !r.value(tilesZ) || !r.value(tileCount)) {
        return false;
    }
    // The product is taken in 64 bits, as two large 32-bit counts would overflow. A 3 x 2 grid
    // must come with exactly 6 tiles, and 65536 is the same ceiling that buildNavMeshData sets.
    // Each triangle has one area and three indices.
    if (tilesX <= 0 || tilesZ <= 0 ||
        tileCount != static_cast<uint64_t>(tilesX) * static_cast<uint64_t>(tilesZ) ||
        tileCount > (1u << 16) || e.indices.size() != e.areas.size() * 3) {
        return false;
    }
    e.tilesX = tilesX;
    e.tilesZ = tilesZ;
    e.layers.resize(static_cast<size_t>(tileCount));
    for (auto& tile : e.layers) {
        uint64_t layers = 0;
        // This count sizes a vector of vectors, which Reader's own check does not cover, so it is
        // bounded before the resize. The navmesh tile count below is bounded for the same reason.
        if (!r.value(layers) || layers > 255) return false;
        tile.resize(static_cast<size_t>(layers));
        for (auto& layer : tile) {
            if (!r.vector(layer)) return false;
        }
    }
    if (!r.value(meshTileCount) || meshTileCount > (1u << 22)) return false;
    e.meshTiles.resize(static_cast<size_t>(meshTileCount));
    for (auto& tile : e.meshTiles) {
        if (!r.vector(tile)) return false;
    }
    // Three floats make a vertex, so 12 floats allow indices 0 to 3.
    const int vertexCount = static_cast<int>(e.verts.size() / 3);
    for (int index : e.indices) {
        if (index < 0 || index >= vertexCount) return false;
    }
    // The hash is recomputed from what was read, so an entry is accepted only if findCachedBuild
    // could match it by that hash. The temporary Triangles leaves its bounds and walkable count at
    // their defaults, which hashInputs does not read.
    return plausibleTiles(e) && hashInputs(Triangles{e.verts, e.indices, e.areas}, e.settings) == e.hash;
}

}  // namespace

bool saveBuildCache(const std::filesystem::path& file, std::string& error) {
    // The whole payload is built in memory first because its checksum is written ahead of it.
    Writer w;
    const std::vector<CachedBuild>& builds = keptBuilds();
    w.value(static_cast<uint64_t>(builds.size()));
    // Written least recently used first; loading calls keepBuild in the same order, so the order
    // of use survives the round trip.
    for (const CachedBuild& e : builds) writeEntry(w, e);
    const uint64_t sum = fnv(kFnvOffset, w.bytes.data(), w.bytes.size());

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof(kMagic));
    out.write(reinterpret_cast<const char*>(&kLayout), sizeof(kLayout));
    out.write(reinterpret_cast<const char*>(&sum), sizeof(sum));
    out.write(reinterpret_cast<const char*>(w.bytes.data()), static_cast<std::streamsize>(w.bytes.size()));
    // Closing flushes the last buffered bytes, so the test after it also catches a write that
    // fails only then. A file that could not be opened ends up there too, as its stream is already
    // in a failed state.
    out.close();
    if (!out) {
        error = str("could not write ", file.string());
        return false;
    }
    return true;
}

int loadBuildCache(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = str("no file ", file.string());
        return 0;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    // 8 bytes of magic, 4 of layout and 8 of checksum put the payload at offset 20.
    constexpr size_t head = sizeof(kMagic) + sizeof(kLayout) + sizeof(uint64_t);
    uint32_t layout = 0;
    uint64_t sum = 0;
    // The size is tested first, so that the comparison and the two copies below stay inside the
    // buffer.
    if (bytes.size() < head || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        error = str(file.string(), " is no file of baked navigation meshes");
        return 0;
    }
    std::memcpy(&layout, bytes.data() + sizeof(kMagic), sizeof(layout));
    std::memcpy(&sum, bytes.data() + sizeof(kMagic) + sizeof(layout), sizeof(sum));
    if (layout != kLayout) {
        error = str(file.string(), " was baked by a different build of the navigation library");
        return 0;
    }
    // Runs before anything is parsed, so a file cut short or altered is reported as damaged rather
    // than as unreadable.
    if (fnv(kFnvOffset, bytes.data() + head, bytes.size() - head) != sum) {
        error = str(file.string(), " is damaged (its checksum does not match)");
        return 0;
    }
    Reader r(bytes.data() + head, bytes.size() - head);
    uint64_t count = 0;
    // Builds collect here and reach the cache only once the whole file has been read, so a bad
    // entry leaves the cache as it was.
    std::vector<CachedBuild> builds;
    bool ok = r.value(count) && count <= 64;
    for (uint64_t i = 0; ok && i < count; ++i) {
        CachedBuild e;
        ok = readEntry(r, e);
        if (ok) builds.push_back(std::move(e));
    }
    // Bytes left over after the last entry mean that the reader and the file disagree, so they
    // count as a failure too.
    if (!ok || !r.atEnd()) {
        error = str(file.string(), " holds a build that cannot be read");
        return 0;
    }
    for (CachedBuild& e : builds) keepBuild(std::move(e));
    // Moving from the entries leaves the vector's size alone, so this is the number read from the
    // file; keepBuild applies its own limits. A file with no builds also gives 0 but leaves error
    // untouched.
    return static_cast<int>(builds.size());
}

}  // namespace engine::nav
