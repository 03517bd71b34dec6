#include "engine/physics/PhysicsAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

void setPhysicsAllocator(void* (*allocate)(std::size_t size), void (*release)(void* memory)) {
    btAlignedAllocSetCustom(allocate, release);
}

}  // namespace engine
