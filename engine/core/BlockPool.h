#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

// Keeps the blocks a library frees for its next allocations of about the same size, so that a library
// which allocates and frees as it works (Bullet's broadphase and constraint lists, Detour's rebuilt tiles)
// stops reaching the heap once its working set has been seen. Sizes are rounded up to one of four classes
// per power of two; blocks are never handed back to the heap. Large blocks go straight to the heap.
// Thread-safe: navmesh tiles are built on worker threads.
//
// Every block records how it is given back, so a source set or cleared while blocks are out is safe.
class BlockPool {
public:
    using AllocateFn = void* (*)(std::size_t size);
    using ReleaseFn = void (*)(void* memory);

    BlockPool() = default;
    // Gives the idle blocks back to the heap; blocks still out must not be released into it afterwards.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Larger blocks are not kept.
    static constexpr std::size_t MaxPooled = 256u * 1024u;

    void* allocate(std::size_t size);
    void release(void* memory);
    // While set, every allocation comes from `allocate` and goes back through `release`, bypassing the
    // pool (benchmarks and tests watch a library's traffic this way); null brings the pool back.
    void setSource(AllocateFn allocate, ReleaseFn release);

    // Sets aside `count` blocks of every size class up to `upTo` bytes, so that a session's first rounds,
    // which keep finding new peaks of the libraries' working set, take them from the pool too.
    void reserveEach(std::size_t upTo, std::size_t count);

    // Tops every size class up to `upTo` bytes up to at least `count` idle blocks: a library about to work in
    // steady frames after a big build (a navmesh's tiles) finds a spare of each size it may need.
    void keepIdle(std::size_t upTo, std::size_t count);

    // Blocks now waiting in the pool, for tests.
    std::size_t idleBlocks();

private:
    static constexpr std::size_t ClassCount =
        4 + 4 * 12;  // 16..64 by 16, then 4 per doubling up to MaxPooled
    struct FreeBlock {
        FreeBlock* next;
    };

    std::mutex mutex_;
    std::array<FreeBlock*, ClassCount> free_{};
    AllocateFn sourceAllocate_ = nullptr;
    ReleaseFn sourceRelease_ = nullptr;
    std::array<std::size_t, ClassCount> idleInClass_{};
    std::size_t idle_ = 0;
};

}  // namespace engine
