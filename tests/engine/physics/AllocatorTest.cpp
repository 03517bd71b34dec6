#include <cstdlib>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsAllocator.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

int allocations = 0;
int largeAllocations = 0;  // lists and tables rather than single nodes, contacts or shapes

void* countedAlloc(std::size_t size) {
    ++allocations;
    if (size >= 1024) ++largeAllocations;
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

// A round's busiest step finds more overlapping pairs than the world has held before: the pair cache must
// already have room for them, or the library reaches its allocator in the middle of play.
TEST_F(AllocatorTest, AStepThatFindsHundredsOfNewPairsTakesNothingFromTheLibrarysAllocator) {
    for (int i = 0; i < 20; ++i) {
        box("Zone " + std::to_string(i), {0.0f, 1.0f, 0.0f}, glm::vec3(4.0f)).setIsTrigger(true);
    }
    std::vector<engine::Rigidbody*> walkers;
    for (int i = 0; i < 40; ++i) {
        engine::Rigidbody& body = dynamicBox("Walker " + std::to_string(i), {100.0f + 3.0f * i, 1.0f, 50.0f});
        body.setIsKinematic(true);
        walkers.push_back(&body);
    }
    steps(3);

    largeAllocations = 0;
    setPhysicsAllocator(countedAlloc, countedFree);
    for (int i = 0; i < 40; ++i) {
        walkers[static_cast<size_t>(i)]->transform().setPosition({0.02f * i, 1.0f, 0.0f});
    }
    steps(1);
    // The broadphase takes a tree node for each walker it moves between its trees (small blocks the pool
    // keeps); the pair cache's list and tables are the large ones.
    EXPECT_EQ(largeAllocations, 0) << "800 new pairs of walkers in zones";
}

}  // namespace
