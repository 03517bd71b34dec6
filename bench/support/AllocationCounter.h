#pragma once

#include <cstddef>

// Every benchmark program links an allocation counter at the C allocator (malloc, calloc, realloc and the
// aligned forms), so operator new, Bullet's and Detour's allocators and C libraries are all counted.
namespace bench {

long long allocationCount();
long long releaseCount();
// While on, every allocation also calls benchWatchedAllocation(), for a debugger to stop at.
void watchAllocations(bool on);
// Stops watching; benchWatchEnded(counted) tells a debugger whether the stretch counted.
void endWatch(bool counted);
// Allocation functions to hand to a library's allocator hook; they count like any other allocation.
void* countedAlloc(std::size_t size);
void countedFree(void* p);

}  // namespace bench
