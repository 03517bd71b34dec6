#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "bench/support/NavMeshQueryBaseline.h"
#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMesh::AllAreas;

namespace {

class NavMeshQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::buildSurface(
            navtest::with(navtest::with({navtest::floor()}, navtest::wallWithGap()), navtest::closedRoom()));
    }
    engine::Engine engine;
};

TEST_F(NavMeshQueryTest, OpenFloorPathIsOneStraightLeg) {
    NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::calculatePath({-8, 0, -2}, {-2, 0, -6}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(-8, 0, -2)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(-2, 0, -6)), 0.0f, 0.05f);
}

TEST_F(NavMeshQueryTest, PathThroughTheGapInTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::calculatePath({-5, 0, -4}, {5, 0, -1}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    // Where the path crosses x = 0 it is inside the gap, clear of the wall ends by the agent radius.
    bool crossed = false;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
        if ((a.x < 0) == (b.x < 0)) continue;
        const float z = a.z + (b.z - a.z) * (0 - a.x) / (b.x - a.x);
        EXPECT_GE(z, 2.0f + 0.3f);
        EXPECT_LE(z, 4.0f - 0.3f);
        crossed = true;
    }
    EXPECT_TRUE(crossed);
    EXPECT_GT(navtest::length(path), 14.0f);  // the straight line would be 10.4 m
}

TEST_F(NavMeshQueryTest, TargetInsideAClosedRoomGivesAPartialPathToItsWall) {
    NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::calculatePath({8, 0, 4}, navtest::RoomCenter, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    const glm::vec3 end = path.corners.back();
    // Outside the room, next to one of its walls.
    const glm::vec3 d = glm::abs(end - navtest::RoomCenter);
    EXPECT_GT(std::max(d.x, d.z), 1.5f);
    EXPECT_LT(std::max(d.x, d.z), 2.2f);
}

TEST_F(NavMeshQueryTest, StartOffTheMeshIsInvalid) {
    NavMeshPath path;
    path.corners.push_back({1, 2, 3});
    const glm::vec3 cases[] = {{40, 0, 0}, {0, 10, 0}, {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const glm::vec3& start : cases) {
        EXPECT_FALSE(engine::NavMesh::calculatePath(start, {-5, 0, 0}, AllAreas, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavMeshQueryTest, AnAreaMaskWithoutOurAreaFindsNothing) {
    NavMeshPath path;
    EXPECT_FALSE(engine::NavMesh::calculatePath({-8, 0, -2}, {-2, 0, -6}, 0, path));
    EXPECT_TRUE(engine::NavMesh::calculatePath({-8, 0, -2}, {-2, 0, -6}, 1, path));
}

TEST_F(NavMeshQueryTest, SamplePositionWithAndWithoutALimit) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec3 source;
        float maxDistance;
        bool found;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{-3, 0.5f, 1}, 1.0f, true, {-3, 0, 1}},  // just above the floor
        {{-3, 5.0f, 1}, 1.0f, false, {}},         // too high for the limit
        {{-3, 5.0f, 1}, inf, true, {-3, 0, 1}},   // no limit
        {{-3, 5.0f, 1}, 0.0f, true, {-3, 0, 1}},  // 0 means no limit too
        {{30, 0, 0}, 5.0f, false, {}},            // beside the level
        {{30, 0, 0}, -1.0f, true, {9.5f, 0, 0}},  // nearest edge, eroded by the agent radius
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(engine::NavMesh::samplePosition(c.source, hit, c.maxDistance, AllAreas), c.found)
            << c.source.x << "," << c.source.y << " max " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.1f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.1f);
        EXPECT_NEAR(hit.distance, glm::distance(c.source, hit.position), 1e-4f);
        EXPECT_EQ(hit.mask, 1);
    }
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndPassesTheGap) {
    NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::raycast({-4, 0, -4}, {4, 0, -4}, hit, AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -0.1f - 0.35f, 0.15f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);

    EXPECT_FALSE(engine::NavMesh::raycast({-4, 0, 3}, {4, 0, 3}, hit, AllAreas));
    EXPECT_FALSE(hit.hit);
}

// A fan of rays from one start answers each ray as raycast does alone: stopped at the wall, through the gap,
// along the open floor, a non-finite end refused, and nothing at all from a start off the mesh.
TEST_F(NavMeshQueryTest, RaycastFanAnswersEachRayAsRaycastDoes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 ends[] = {{4, 0, -4}, {4, 0, 3}, {-8, 0, -4}, {nan, 0, 0}, {-4, 0, 6}};
    for (const glm::vec3& from : {glm::vec3(-4, 0, -4), glm::vec3(-4, 0, 3), glm::vec3(40, 0, 40)}) {
        NavMeshHit hits[std::size(ends)];
        engine::NavMesh::raycasts(from, ends, hits, AllAreas);
        for (size_t i = 0; i < std::size(ends); ++i) {
            NavMeshHit alone;
            const bool stopped = engine::NavMesh::raycast(from, ends[i], alone, AllAreas);
            SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.z << " ray " << i);
            EXPECT_EQ(hits[i].hit, stopped);
            EXPECT_EQ(hits[i].position, alone.position);
            EXPECT_EQ(hits[i].normal, alone.normal);
            EXPECT_EQ(hits[i].distance, alone.distance);
            EXPECT_EQ(hits[i].mask, alone.mask);
        }
    }
    // The first start stops at the wall towards +x and runs free towards -x.
    NavMeshHit hits[2];
    engine::NavMesh::raycasts({-4, 0, -4}, std::span<const glm::vec3>(ends, 3).subspan(1), hits, AllAreas);
    NavMeshHit wall[1];
    engine::NavMesh::raycasts({-4, 0, -4}, std::span<const glm::vec3>(ends, 1), wall, AllAreas);
    EXPECT_TRUE(wall[0].hit);
    EXPECT_NEAR(wall[0].position.x, -0.1f - 0.35f, 0.15f);
    EXPECT_FALSE(hits[1].hit);
}

// Queries snap their points to the mesh the way bare Detour does, to the very same point, wherever the point
// is: on the floor, a little above or below it, on a step within climb, under and on a deck over the floor,
// at the rim of a carved hole, off the mesh. And paths between such points keep bare Detour's corners.
TEST(NavMeshQueryStacked, PointsSnapAndPathsRunAsInBareDetour) {
    engine::Engine engine;
    navtest::buildSurface(
        navtest::with({navtest::floor(), navtest::box({-5, 0.1f, 2}, {3, 0.2f, 3}),  // a step within climb
                       navtest::box({4, 2.15f, -3}, {5, 0.1f, 4}),  // a deck the floor runs under
                       navtest::box({4, 1.1f, -0.5f}, {1.2f, 2.2f, 1.2f}, false)},  // the deck's post
                      navtest::wallWithGap()));
    navtest::carvingCrate({-5, 0, -4});
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().obstacleCount(), 1);
    bench::NavMeshQueryBaseline bare(navtest::world());
    ASSERT_TRUE(bare.valid());

    std::vector<glm::vec3> points;
    for (float y : {-0.35f, -0.1f, 0.0f, 0.12f, 0.29f, 0.31f, 0.5f, 1.2f, 2.0f, 2.2f, 2.45f, 2.6f, 3.5f}) {
        for (float x = -10.5f; x <= 10.5f; x += 0.53f) {
            for (float z = -8.5f; z <= 8.5f; z += 0.61f) points.push_back({x, y, z});
        }
    }
    int onMesh = 0;
    for (const glm::vec3& p : points) {
        NavMeshHit hit;
        glm::vec3 expected;
        const bool found = bare.nearest(p, glm::vec3(2.0f), expected);
        if (engine::NavMesh::samplePosition(p, hit, 2.0f, AllAreas)) {
            ASSERT_TRUE(found) << p.x << "," << p.y << "," << p.z;
            EXPECT_EQ(hit.position, expected) << p.x << "," << p.y << "," << p.z;
            ++onMesh;
        } else {
            EXPECT_TRUE(!found || glm::distance(expected, p) > 2.0f) << p.x << "," << p.y << "," << p.z;
        }
    }
    EXPECT_GT(onMesh, static_cast<int>(points.size()) / 2);

    NavMeshPath path;
    int compared = 0;
    for (size_t i = 0; i + 97 < points.size(); i += 37) {
        const glm::vec3 a = points[i], b = points[(i * 7 + 97) % points.size()];
        const int corners = bare.findPath(a, b);
        const bool ours = engine::NavMesh::calculatePath(a, b, AllAreas, path);
        if (!ours || path.status != NavMeshPathStatus::PathComplete) continue;
        ASSERT_EQ(static_cast<int>(path.corners.size()), corners) << i;
        for (int k = 0; k < corners; ++k)
            EXPECT_EQ(path.corners[static_cast<size_t>(k)], bare.corner(k)) << i;
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

// An agent told to stay where it is asks for a path from a point to itself: the answer must still be bare
// Detour's, on the open floor, in the closed room, in and on a carved crate's hole, by the wall, off the
// mesh within reach and beyond it.
TEST_F(NavMeshQueryTest, APathFromAPointToItselfIsDetoursOwn) {
    navtest::carvingCrate({-5, 0, -4});
    engine.tickFrames(2);
    bench::NavMeshQueryBaseline bare(navtest::world());
    ASSERT_TRUE(bare.valid());
    const glm::vec3 points[] = {{-8.0f, 0.0f, -2.0f}, {-5.0f, 0.4f, -4.0f}, {-5.0f, 0.0f, -4.6f},
                                {0.0f, 0.0f, 3.0f},   {6.0f, 0.0f, -5.0f},  {-3.0f, 1.5f, 7.9f},
                                {12.0f, 0.0f, 0.0f},  {0.0f, 9.0f, 0.0f}};
    for (const glm::vec3& p : points) {
        NavMeshPath path;
        const int corners = bare.findPath(p, p);
        const bool ours = engine::NavMesh::calculatePath(p, p, AllAreas, path);
        ASSERT_EQ(ours, corners > 0) << p.x << "," << p.y << "," << p.z;
        if (!ours) continue;
        ASSERT_EQ(static_cast<int>(path.corners.size()), corners) << p.x << "," << p.y << "," << p.z;
        for (int k = 0; k < corners; ++k) EXPECT_EQ(path.corners[static_cast<size_t>(k)], bare.corner(k));
    }
}

TEST(NavMeshQueryWithoutMesh, EveryQueryFailsQuietly) {
    engine::Engine engine;
    engine::LogCapture log;
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(engine::NavMesh::calculatePath({0, 0, 0}, {1, 0, 0}, AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(engine::NavMesh::samplePosition({0, 0, 0}, hit, 1, AllAreas));
    EXPECT_FALSE(engine::NavMesh::raycast({0, 0, 0}, {1, 0, 0}, hit, AllAreas));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
