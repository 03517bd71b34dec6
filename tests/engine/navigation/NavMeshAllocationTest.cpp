/*
 * Replaces the global operator new and delete for the whole test program and uses the count to
 * check that navigation queries and walking agents do no heap work once warmed up. Each test runs
 * some of the work unwatched, then opens a Watch, which zeroes the count and starts it, repeats
 * the work and copies the count out while still watching.
 */
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "tests/engine/navigation/NavTestWorld.h"

// Counts heap allocations made through operator new while a test watches.
namespace {
bool watching = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (watching) ++allocations;
    // malloc(0) may return null, which would be taken for exhaustion here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement pairs malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

struct Watch {
    Watch() {
        allocations = 0;
        watching = true;
    }
    ~Watch() { watching = false; }
};

class NavMeshAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::buildSurface(
            navtest::with(navtest::with({navtest::floor()}, navtest::wallWithGap()), navtest::closedRoom()));
    }
    engine::Engine engine;
};

TEST_F(NavMeshAllocationTest, QueriesWithAReusedPathAllocateNothing) {
    engine::NavMeshPath path;
    engine::NavMeshHit hit;
    const glm::vec3 ends[][2] = {
        {{-5, 0, -4}, {5, 0, -1}}, {{8, 0, 4}, navtest::RoomCenter}, {{-8, 0, 6}, {8, 0, -7}}};
    for (const auto& e : ends) engine::NavMesh::calculatePath(e[0], e[1], engine::NavMesh::AllAreas, path);

    int counted = 0;
    {
        Watch watch;
        for (int i = 0; i < 50; ++i) {
            for (const auto& e : ends) {
                engine::NavMesh::calculatePath(e[0], e[1], engine::NavMesh::AllAreas, path);
                engine::NavMesh::samplePosition(e[1], hit, 1.0f, engine::NavMesh::AllAreas);
                engine::NavMesh::raycast(e[0], e[1], hit, engine::NavMesh::AllAreas);
            }
        }
        // Copied to a local so that the check can run after the Watch closes, keeping the test
        // framework's own allocations out of the count.
        counted = allocations;
    }
    EXPECT_EQ(counted, 0);
}

TEST_F(NavMeshAllocationTest, WalkingAgentsAllocateNothingPerFrame) {
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        auto& go = engine::createObject("Walker");
        // Start and goal mirror each other in z, so walker 0 goes from -6 to 6 and walker 3 from 3
        // to -3.
        go.transform().setPosition({-6, 0, -6.0f + 3.0f * static_cast<float>(i)});
        agents.push_back(&go.addComponent<engine::NavMeshAgent>());
        ASSERT_TRUE(agents.back()->setDestination({6, 0, 6.0f - 3.0f * static_cast<float>(i)}));
    }
    engine.tickFrames(2);

    int counted = 0;
    {
        Watch watch;
        engine.tickFrames(120);
        // New goals are set while watching, so replanning in mid-walk must be free of allocations
        // too.
        for (engine::NavMeshAgent* agent : agents) agent->setDestination({-6, 0, 0});
        engine.tickFrames(60);
        counted = allocations;
    }
    EXPECT_EQ(counted, 0);
}

}  // namespace
