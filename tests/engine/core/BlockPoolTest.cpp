#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/BlockPool.h"

using engine::BlockPool;

namespace {

int sourceAllocations = 0;
int sourceReleases = 0;

void* sourceAllocate(std::size_t size) {
    ++sourceAllocations;
    return std::malloc(size);
}

void sourceRelease(void* memory) {
    ++sourceReleases;
    std::free(memory);
}

// A freed block serves the next request of about its size, whatever the size, and holds all of it.
TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeInFull) {
    const std::size_t sizes[] = {1, 16, 17, 64, 65, 100, 129, 1000, 4096, 40000, BlockPool::MaxPooled};
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        BlockPool pool;
        void* first = pool.allocate(size);
        ASSERT_NE(first, nullptr);
        std::memset(first, 0xab, size);  // the whole size is usable
        pool.release(first);
        EXPECT_EQ(pool.idleBlocks(), 1u);
        EXPECT_EQ(pool.allocate(size), first) << "the freed block is reused";
        EXPECT_EQ(pool.idleBlocks(), 0u);
        pool.release(first);
    }
}

TEST(BlockPoolTest, BlocksOfOtherSizesDoNotShareAndLargeOnesAreNotKept) {
    BlockPool pool;
    void* small = pool.allocate(32);
    pool.release(small);
    void* bigger = pool.allocate(200);
    EXPECT_NE(bigger, small) << "a 32-byte block cannot hold 200 bytes";
    pool.release(bigger);
    void* large = pool.allocate(BlockPool::MaxPooled + 1);
    pool.release(large);
    EXPECT_EQ(pool.idleBlocks(), 2u) << "only the two small blocks wait in the pool";
}

// Blocks remember how they go back: switching the source while blocks are out never mixes them up.
TEST(BlockPoolTest, ASourceBypassesThePoolAndEachBlockGoesBackWhereItCameFrom) {
    sourceAllocations = sourceReleases = 0;
    BlockPool pool;
    void* pooled = pool.allocate(48);
    pool.setSource(sourceAllocate, sourceRelease);
    void* sourced = pool.allocate(48);
    EXPECT_EQ(sourceAllocations, 1);
    pool.release(pooled);  // made by the pool: back into it, even with a source set
    EXPECT_EQ(sourceReleases, 0);
    EXPECT_EQ(pool.idleBlocks(), 1u);
    pool.setSource(nullptr, nullptr);
    pool.release(sourced);  // made by the source: back to it, even with the source gone
    EXPECT_EQ(sourceReleases, 1);
    EXPECT_EQ(pool.allocate(48), pooled);
    EXPECT_EQ(sourceAllocations, 1);
    pool.release(pooled);
}

TEST(BlockPoolTest, KeepIdleTopsUpOnlyTheShortfall) {
    BlockPool pool;
    std::vector<void*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.allocate(16));
    for (void* p : out) pool.release(p);
    pool.keepIdle(16, 5);
    EXPECT_EQ(pool.idleBlocks(), 5u) << "three were idle already: two more";
    pool.keepIdle(16, 5);
    EXPECT_EQ(pool.idleBlocks(), 5u);
}

}  // namespace
