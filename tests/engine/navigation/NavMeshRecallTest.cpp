#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/support/NavMeshQueryBaseline.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMesh::AllAreas;

namespace {

// Questions asked again of the navigation mesh: every answer, the first or a repeat, is bare Detour's answer
// on the mesh as it is at that moment.
class NavMeshRecallTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::buildSurface(
            navtest::with(navtest::with({navtest::floor()}, navtest::wallWithGap()), navtest::closedRoom()));
    }

    // Our path against bare Detour's on the serving mesh; returns the corner count.
    static size_t expectBarePath(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
        bench::NavMeshQueryBaseline bare(navtest::world());
        EXPECT_TRUE(bare.valid());
        NavMeshPath path;
        const int corners = bare.findPath(a, b);
        const bool ours = engine::NavMesh::calculatePath(a, b, AllAreas, path);
        EXPECT_EQ(ours, corners > 0) << what;
        if (!ours) {
            EXPECT_TRUE(path.corners.empty()) << what;
            EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << what;
            return 0;
        }
        EXPECT_EQ(static_cast<int>(path.corners.size()), corners) << what;
        for (int k = 0; k < corners && k < static_cast<int>(path.corners.size()); ++k)
            EXPECT_EQ(path.corners[static_cast<size_t>(k)], bare.corner(k)) << what << " corner " << k;
        return path.corners.size();
    }

    static glm::vec3 expectBareNearest(const glm::vec3& p, const std::string& what) {
        bench::NavMeshQueryBaseline bare(navtest::world());
        glm::vec3 expected{0.0f};
        const bool found = bare.nearest(p, glm::vec3(2.0f), expected);
        NavMeshHit hit;
        EXPECT_EQ(engine::NavMesh::samplePosition(p, hit, 2.0f, AllAreas), found) << what;
        if (found) {
            EXPECT_EQ(hit.position, expected) << what;
        }
        return hit.position;
    }

    const engine::NavMeshWorld::Counters& counters() { return navtest::world().counters(); }

    engine::Engine engine;
};

// A dozen questions, more than are kept, asked three times over in turn: across the gap, into the closed room
// (partial), from a point to itself, from off the mesh (invalid), to a point off the mesh.
TEST_F(NavMeshRecallTest, QuestionsAskedAgainGetBareDetoursAnswers) {
    struct Case {
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {{-5, 0, -4}, {5, 0, -1}},  {{-8, 0, -2}, {-2, 0, -6}},     {{8, 0, 4}, navtest::RoomCenter},
        {{3, 0, 3}, {3, 0, 3}},     {{40, 0, 0}, {-5, 0, 0}},       {{-5, 0, 0}, {40, 0, 0}},
        {{-9, 0, 7}, {9, 0, -7}},   {{-9, 0, -7}, {9, 0, 7}},       {{-1, 0, -7}, {1, 0, -7}},
        {{2, 0.3f, 6}, {-2, 0, 6}}, {{-6, 0, 5}, {-6.5f, 0, 5.5f}}, {{7, 0, 7}, {-7, 0, -7}},
    };
    const uint64_t recalledBefore = counters().pathsRecalled;
    std::vector<size_t> first;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const size_t corners = expectBarePath(
                cases[i].from, cases[i].to, "round " + std::to_string(round) + " case " + std::to_string(i));
            if (round == 0) {
                first.push_back(corners);
            } else {
                EXPECT_EQ(corners, first[i]) << i;
            }
            // Asked twice in a row, as an agent told the same twice in one frame is.
            expectBarePath(cases[i].from, cases[i].to, "again, case " + std::to_string(i));
        }
    }
    EXPECT_GT(first[0], 2u);  // round the wall
    EXPECT_EQ(first[4], 0u);  // from off the mesh
    EXPECT_GT(counters().pathsRecalled, recalledBefore);
}

// A hole cut across a path, and another mesh taking over: the question asked before gets the new mesh's
// answer, which here differs from the old one, and so does the nearest point to a spot inside the hole.
TEST_F(NavMeshRecallTest, AChangedMeshIsAskedAfresh) {
    const glm::vec3 a{-8, 0, -5}, b{-2, 0, -5}, inHole{-5, 0, -5};
    const size_t straight = expectBarePath(a, b, "before the crate");
    const glm::vec3 onFloor = expectBareNearest(inHole, "before the crate");
    ASSERT_EQ(straight, 2u);
    EXPECT_NEAR(glm::distance(onFloor, inHole), 0.0f, 0.05f);

    auto& crate = navtest::carvingCrate({-5, 0, -5});
    crate.setSize({2, 1, 2});
    crate.setCenter({0, 0.5f, 0});
    for (int i = 0; i < 10 && (navtest::world().obstacleCount() == 0 || !navtest::world().upToDate()); ++i)
        engine.tickFrames(1);
    ASSERT_EQ(navtest::world().obstacleCount(), 1);
    ASSERT_TRUE(navtest::world().upToDate());
    EXPECT_GT(expectBarePath(a, b, "round the crate"), straight);
    const glm::vec3 rim = expectBareNearest(inHole, "round the crate");
    EXPECT_GT(glm::distance(rim, inHole), 0.9f);

    // A second surface without the crate's hole and with a wall across the way serves now.
    navtest::buildSurface({navtest::floor(), navtest::box({-5, 1.25f, -5}, {0.2f, 2.5f, 4}, false)}, "Other");
    EXPECT_GT(expectBarePath(a, b, "round the new wall"), straight);
    EXPECT_GT(glm::distance(expectBareNearest(inHole, "in the new wall"), inHole), 0.2f);
}

}  // namespace
