/*
 * Hands out memory blocks with a 16-byte header in front and keeps released ones in one free list
 * per size class. An allocation takes a waiting block of its class if there is one and otherwise
 * calls malloc; oversized blocks and those from a custom source bypass the lists. Release reads
 * only the header to decide where a block goes, so it needs no size from the caller. The mutex
 * guards the lists, their counts and the source settings, and is not held during malloc.
 */
#include "engine/core/BlockPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// In front of every block: its size class (or Unpooled) and, for unpooled blocks, how to give it back. 16
// bytes keep the block itself as aligned as malloc's.
struct alignas(16) Header {
    uint32_t sizeClass;
    BlockPool::ReleaseFn release;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t Unpooled = ~0u;

// Bytes in class c: 16, 32, 48, 64, then four even steps per doubling. For c = 8, doubling is 1
// and step is 1, giving 128 + 32 = 160.
constexpr std::size_t classSize(std::size_t c) {
    if (c < 4) return (c + 1) * 16;
    const std::size_t doubling = (c - 4) / 4;  // 64 << doubling .. 128 << doubling
    const std::size_t step = (c - 4) % 4 + 1;
    return (std::size_t{64} << doubling) + step * (std::size_t{16} << doubling);
}

// The smallest class holding `size` (size <= MaxPooled).
uint32_t classOf(std::size_t size) {
    if (size <= 64) return static_cast<uint32_t>(size == 0 ? 0 : (size - 1) / 16);
    // Subtracting one keeps an exact class size in its own class: 128 gives s = 127, top = 6, sub
    // = 3, class 7 (128 bytes), while 130 gives s = 129, top = 7, sub = 0, class 8 (160 bytes).
    const std::size_t s = size - 1;
    const int top = 63 - __builtin_clzll(s);                // 2^top <= s < 2^(top + 1), top >= 6
    const std::size_t sub = (s >> (top - 2)) & 3u;          // which quarter of the doubling
    return static_cast<uint32_t>(4 + (top - 6) * 4 + sub);  // classSize of it >= size
}

void* blockOf(Header* header) {
    return header + 1;
}

Header* headerOf(void* memory) {
    return static_cast<Header*>(memory) - 1;
}

}  // namespace

BlockPool::~BlockPool() {
    for (FreeBlock* block : free_) {
        while (block) {
            // The link lies inside the block, so it must be read before the block is freed; malloc
            // returned the header's address, so that is what free gets.
            FreeBlock* next = block->next;
            std::free(headerOf(block));
            block = next;
        }
    }
}

void* BlockPool::allocate(std::size_t size) {
    AllocateFn source = nullptr;
    uint32_t c = Unpooled;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        source = sourceAllocate_;
        if (!source && size <= MaxPooled) {
            c = classOf(size);
            if (FreeBlock* block = free_[c]) {
                free_[c] = block->next;
                --idleInClass_[c];
                --idle_;
                return block;
            }
        }
    }
    if (source) {
        auto* header = static_cast<Header*>(source(size + sizeof(Header)));
        if (!header) return nullptr;
        *header = Header{Unpooled, sourceRelease_ ? sourceRelease_ : &std::free};
        return blockOf(header);
    }
    // A pooled block gets the full size of its class, not the size asked for, because it may later
    // serve any request of that class.
    const std::size_t bytes = c == Unpooled ? size : classSize(c);
    auto* header = static_cast<Header*>(std::malloc(bytes + sizeof(Header)));
    if (!header) return nullptr;
    *header = Header{c, c == Unpooled ? &std::free : nullptr};
    return blockOf(header);
}

void BlockPool::release(void* memory) {
    if (!memory) return;
    Header* header = headerOf(memory);
    if (header->sizeClass == Unpooled) {
        header->release(header);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The link overwrites the block's first bytes, which the caller no longer owns; even the
    // smallest class has 16 bytes, enough for a pointer.
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = free_[header->sizeClass];
    free_[header->sizeClass] = block;
    ++idleInClass_[header->sizeClass];
    ++idle_;
}

void BlockPool::setSource(AllocateFn allocate, ReleaseFn release) {
    std::lock_guard<std::mutex> lock(mutex_);
    sourceAllocate_ = allocate;
    sourceRelease_ = allocate ? release : nullptr;
}

void BlockPool::reserveEach(std::size_t upTo, std::size_t count) {
    // Stops at the first class above the limit: upTo = 100 fills the classes from 16 to 96 bytes
    // and leaves out 112. The blocks are added on top of those already idle.
    for (uint32_t c = 0; c < ClassCount && classSize(c) <= std::min(upTo, MaxPooled); ++c) {
        for (std::size_t i = 0; i < count; ++i) {
            auto* header = static_cast<Header*>(std::malloc(classSize(c) + sizeof(Header)));
            if (!header) return;
            *header = Header{c, nullptr};
            release(blockOf(header));
        }
    }
}

void BlockPool::keepIdle(std::size_t upTo, std::size_t count) {
    for (uint32_t c = 0; c < ClassCount && classSize(c) <= std::min(upTo, MaxPooled); ++c) {
        std::size_t idle = 0;
        {
            // The lock ends with this scope because release() below takes the same mutex, which is
            // not recursive.
            std::lock_guard<std::mutex> lock(mutex_);
            idle = idleInClass_[c];
        }
        for (; idle < count; ++idle) {
            auto* header = static_cast<Header*>(std::malloc(classSize(c) + sizeof(Header)));
            if (!header) return;
            *header = Header{c, nullptr};
            release(blockOf(header));
        }
    }
}

std::size_t BlockPool::idleBlocks() {
    std::lock_guard<std::mutex> lock(mutex_);
    return idle_;
}

// Pins the seams between the even steps and the doublings, where classOf and classSize have to
// agree.
static_assert(classSize(3) == 64 && classSize(4) == 80 && classSize(7) == 128 && classSize(8) == 160);

}  // namespace engine
