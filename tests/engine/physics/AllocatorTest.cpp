#include <cstdlib>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsAllocator.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

int allocations = 0;

void* countedAlloc(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}

// The library's default frees with free() too, so blocks may change hands between the two.
void countedFree(void* memory) {
    std::free(memory);
}

class AllocatorTest : public PhysicsTest {
protected:
    ~AllocatorTest() override { setPhysicsAllocator(nullptr, nullptr); }
};

TEST_F(AllocatorTest, TheLibrarysOwnAllocationsGoWhereTheyAreSentUntilTheDefaultIsBack) {
    allocations = 0;
    setPhysicsAllocator(countedAlloc, countedFree);
    floor();
    dynamicBox("Crate", {0.0f, 0.6f, 0.0f});
    steps(5);
    EXPECT_GT(allocations, 0) << "bodies, shapes and contacts are the library's own memory";

    setPhysicsAllocator(nullptr, nullptr);
    const int before = allocations;
    dynamicBox("Crate 2", {3.0f, 0.6f, 0.0f});
    dynamicBox("Crate 3", {3.0f, 1.7f, 0.0f});
    steps(5);
    EXPECT_EQ(allocations, before);
}

}  // namespace
