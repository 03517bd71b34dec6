#include "engine/physics/PhysicsAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {

// Never destroyed: the library frees into it until the very end of the process.
BlockPool& pool() {
    static BlockPool* p = [] {
        auto* made = new BlockPool;
        // Bodies, shapes, manifolds and the lists of constraints and pairs: small blocks, many of each (a
        // ragdoll alone holds a list of constraints per bone).
        made->reserveEach(512, 128);
        made->reserveEach(4096, 32);
        return made;
    }();
    return *p;
}

void* poolAllocate(std::size_t size) {
    return pool().allocate(size);
}

void poolRelease(void* memory) {
    pool().release(memory);
}

}  // namespace

void ensurePhysicsPool() {
    // Bullet aligns what it is given itself, so the pool's blocks need no particular alignment.
    static const bool installed = (btAlignedAllocSetCustom(poolAllocate, poolRelease), true);
    (void)installed;
}

void setPhysicsAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory)) {
    ensurePhysicsPool();
    pool().setSource(allocate, release);
}

namespace {

// Before any library object of a static initialiser elsewhere, as far as the link order allows.
const bool installedAtStart = (ensurePhysicsPool(), true);

}  // namespace

}  // namespace engine
