#pragma once

#include <cstddef>

namespace engine {

// Where the navigation libraries (Detour, its tile cache) take the memory they allocate on their own (tiles,
// rebuilt tile data, queries) from, for the whole program: benchmarks and tests watch it. Null functions
// bring back the default, a pool that keeps the blocks they free for their next allocations, so that tile
// rebuilds in steady frames do not reach the heap.
void setNavigationAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory));

// Puts the pool behind the navigation libraries before their first allocation; every place that creates
// their objects calls it, and it does the work once.
void ensureNavigationPool();

// After a navmesh build, before the carving in steady frames: spares in the pool for rebuilt tiles, of every
// size up to a few times the mesh's largest tile (a carved tile holds more polygons than the whole one).
void keepNavigationSpares(std::size_t largestTileBytes);

}  // namespace engine
