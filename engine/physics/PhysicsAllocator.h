#pragma once

#include <cstddef>

namespace engine {

// Where the physics library takes the memory it allocates on its own (shapes, pairs, manifolds) from, for the
// whole program: benchmarks and tests watch it. Null functions bring back the default, a pool that keeps the
// blocks the library frees for its next allocations, so that steady steps do not reach the heap.
void setPhysicsAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory));

// Puts the pool behind the physics library before its first allocation; every place that creates library
// objects calls it, and it does the work once.
void ensurePhysicsPool();

}  // namespace engine
