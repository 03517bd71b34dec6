#pragma once

#include <cstddef>

namespace engine {

// Where the physics library takes the memory it allocates on its own (shapes, pairs, manifolds) from, for the
// whole program: benchmarks count it. Null functions bring back the library's default.
void setPhysicsAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory));

}  // namespace engine
