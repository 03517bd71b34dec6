#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

// Counted at the allocator itself: the bench programs define glibc's allocation entry points and forward
// them to glibc's own implementation, so every heap allocation of the process is seen, whether it comes
// from operator new, from Bullet's or Detour's allocators, or from a C library. operator new is left as the
// standard library's, which allocates through malloc, so nothing is counted twice.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

// A breakpoint here (gdb -ex 'break benchWatchedAllocation') shows where the watched allocations come from.
extern "C" [[gnu::noinline]] void benchWatchedAllocation() {
    asm volatile("");
}

// Called at the end of each watched stretch with whether it counted, so a debugger can tell them apart.
extern "C" [[gnu::noinline]] void benchWatchEnded(bool counted) {
    asm volatile("" : : "r"(counted));
}

namespace {

std::atomic<long long> g_allocations{0};
std::atomic<long long> g_frees{0};

std::atomic<bool> g_watching{false};

inline void counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_watching.load(std::memory_order_relaxed)) benchWatchedAllocation();
}

}  // namespace

namespace bench {

long long allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void watchAllocations(bool on) {
    g_watching.store(on, std::memory_order_relaxed);
}

void endWatch(bool counted) {
    g_watching.store(false, std::memory_order_relaxed);
    benchWatchEnded(counted);
}

long long releaseCount() {
    return g_frees.load(std::memory_order_relaxed);
}

void* countedAlloc(std::size_t size) {
    return malloc(size ? size : 1);
}

void countedFree(void* p) {
    free(p);
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) {
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    // Growing or moving a block is an allocation; shrinking to nothing is a release.
    if (p == nullptr || size != 0) counted();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) {
    counted();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) {
    counted();
    return __libc_pvalloc(size);
}

void free(void* p) {
    if (p) g_frees.fetch_add(1, std::memory_order_relaxed);
    __libc_free(p);
}

}  // extern "C"
