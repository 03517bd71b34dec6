#pragma once

#include <cstddef>

// Every benchmark program links a replaced global operator new that counts heap allocations.
namespace bench {

long long allocationCount();
// For allocators of libraries that do not go through operator new (Bullet's).
void* countedAlloc(std::size_t size);
void countedFree(void* p);

}  // namespace bench
