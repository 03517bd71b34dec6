#include "engine/navigation/NavigationAllocator.h"

#include <recastnavigation/DetourAlloc.h>

#include <algorithm>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Never destroyed: the libraries free into it until the very end of the process.
BlockPool& pool() {
    static BlockPool* p = [] {
        auto* made = new BlockPool;
        return made;
    }();
    return *p;
}

void* poolAllocate(std::size_t size, dtAllocHint) {
    return pool().allocate(size);
}

void poolRelease(void* memory) {
    pool().release(memory);
}

}  // namespace

void ensureNavigationPool() {
    static const bool installed = (dtAllocSetCustom(poolAllocate, poolRelease), true);
    (void)installed;
}

void keepNavigationSpares(std::size_t largestTileBytes) {
    // A rebuilt tile's data is made before the old is given back: spares of each size a tile may take. Level
    // tiles hold 2 to 3 KB; spares of every size up to 128 KB were 3.6 MB that steady frames never asked for.
    pool().keepIdle(std::max<std::size_t>(16 * 1024, largestTileBytes * 4), 4);
}

void setNavigationAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory)) {
    ensureNavigationPool();
    pool().setSource(allocate, release);
}

namespace {

const bool installedAtStart = (ensureNavigationPool(), true);

}  // namespace

}  // namespace engine
