#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshObstacle;
using engine::NavMeshPath;
using engine::NavMesh::AllAreas;

namespace {

// A corridor 3 m wide along x, walled on both sides over the whole floor; an obstacle in its middle forces
// paths round it.
class NavMeshObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::buildSurface({navtest::floor(), navtest::box({0, 1.25f, 1.6f}, {20, 2.5f, 0.2f}, false),
                               navtest::box({0, 1.25f, -1.6f}, {20, 2.5f, 0.2f}, false)});
    }

    NavMeshObstacle& addObstacle(const glm::vec3& position,
                                 NavMeshObstacle::Shape shape = NavMeshObstacle::Shape::Box) {
        auto& go = engine::createObject("Crate");
        go.transform().setPosition(position);
        auto& o = go.addComponent<NavMeshObstacle>();
        o.setShape(shape);
        o.setSize({1, 1, 1});
        o.setCenter({0, 0.5f, 0});
        o.setRadius(0.5f);
        o.setHeight(1.0f);
        o.setCarving(true);
        o.setCarveOnlyStationary(false);
        return o;
    }

    float pathLength() {
        NavMeshPath path;
        if (!engine::NavMesh::calculatePath(start, end, AllAreas, path)) return -1;
        lastPath = path;
        return navtest::length(path);
    }

    engine::Engine engine;
    glm::vec3 start{-2, 0, 0};
    glm::vec3 end{2, 0, 0};
    NavMeshPath lastPath;
};

// True when the segment a-b passes within the rectangle |x - c.x| < hx, |z - c.z| < hz.
bool crossesBox(glm::vec3 a, glm::vec3 b, glm::vec3 c, float hx, float hz) {
    for (int i = 0; i <= 200; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 200.0f);
        if (std::abs(p.x - c.x) < hx && std::abs(p.z - c.z) < hz) return true;
    }
    return false;
}

TEST_F(NavMeshObstacleTest, CarvedBoxLengthensThePathAndCornersStayClearOfIt) {
    const float before = pathLength();
    ASSERT_NEAR(before, 4.0f, 0.05f);

    addObstacle({0, 0, 0});
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
    EXPECT_TRUE(navtest::world().upToDate());

    const float after = pathLength();
    EXPECT_GT(after, before + 0.3f);
    for (size_t i = 1; i < lastPath.corners.size(); ++i)
        EXPECT_FALSE(crossesBox(lastPath.corners[i - 1], lastPath.corners[i], {0, 0, 0}, 0.5f, 0.5f));
}

TEST_F(NavMeshObstacleTest, ObstacleFillingTheCorridorMakesThePathPartial) {
    auto& o = addObstacle({0, 0, 0});
    o.setSize({1, 1, 3.2f});
    engine.tickFrames(2);
    NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::calculatePath(start, end, AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -0.5f);
}

TEST_F(NavMeshObstacleTest, CapsuleCarvesACircle) {
    addObstacle({0, 0, 0}, NavMeshObstacle::Shape::Capsule);
    engine.tickFrames(2);
    engine::NavMeshHit hit;
    // The middle is cut; the sampled point lies beyond radius plus agent radius.
    ASSERT_TRUE(engine::NavMesh::samplePosition({0, 0, 0}, hit, 2.0f, AllAreas));
    EXPECT_GT(glm::length(glm::vec2(hit.position.x, hit.position.z)), 0.5f + 0.3f);
    EXPECT_GT(pathLength(), 4.3f);
}

TEST_F(NavMeshObstacleTest, RotatedBoxCarvesAlongItsYaw) {
    // A long thin box turned 45 degrees: the cut covers its diagonal, not the axis-aligned ends.
    auto& o = addObstacle({0, 0, 0});
    o.setSize({2.4f, 1, 0.2f});
    o.transform().setEulerAngles({0, 45, 0});
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().obstacleCount(), 1);
    engine::NavMeshHit hit;
    // Yaw 45 takes local +X to world (+x, -z).
    const glm::vec3 onBox{0.7f, 0, -0.7f};
    ASSERT_TRUE(engine::NavMesh::samplePosition(onBox, hit, 2.0f, AllAreas));
    EXPECT_GT(glm::distance(hit.position, onBox), 0.2f);
    const glm::vec3 offBox{0.7f, 0, 0.7f};
    ASSERT_TRUE(engine::NavMesh::samplePosition(offBox, hit, 2.0f, AllAreas));
    EXPECT_LT(glm::distance(hit.position, offBox), 0.05f);
}

TEST_F(NavMeshObstacleTest, SwitchingCarvingOffOrDisablingRemovesTheHole) {
    const float open = pathLength();
    auto& o = addObstacle({0, 0, 0});
    engine.tickFrames(2);
    ASSERT_GT(pathLength(), open + 0.3f);

    o.setCarving(false);
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
    EXPECT_NEAR(pathLength(), open, 0.01f);

    o.setCarving(true);
    engine.tickFrames(2);
    EXPECT_GT(pathLength(), open + 0.3f);
    o.setEnabled(false);
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
    EXPECT_NEAR(pathLength(), open, 0.01f);

    o.setEnabled(true);
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
    engine::destroy(o.gameObject());
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
    EXPECT_EQ(engine::NavMeshWorld::liveObstacleCount(), 0);
    EXPECT_NEAR(pathLength(), open, 0.01f);
}

TEST_F(NavMeshObstacleTest, CarvingWhileMovingFollowsTheObstacle) {
    auto& o = addObstacle({-3, 0, 0});
    engine.tickFrames(2);
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::samplePosition({-3, 0, 0}, hit, 2, AllAreas));
    EXPECT_GT(glm::distance(hit.position, glm::vec3(-3, 0, 0)), 0.5f);

    o.transform().setPosition({3, 0, 0});
    engine.tickFrames(2);
    ASSERT_TRUE(engine::NavMesh::samplePosition({-3, 0, 0}, hit, 2, AllAreas));
    EXPECT_LT(glm::distance(hit.position, glm::vec3(-3, 0, 0)), 0.05f);
    ASSERT_TRUE(engine::NavMesh::samplePosition({3, 0, 0}, hit, 2, AllAreas));
    EXPECT_GT(glm::distance(hit.position, glm::vec3(3, 0, 0)), 0.5f);
}

// Walked along the corridor 5 cm a frame, the hole keeps within a threshold of the crate in whichever
// direction it goes, and is cut again once the crate has gone a threshold from it, not every frame.
TEST_F(NavMeshObstacleTest, AHoleFollowingItsObjectKeepsUpAndIsCutOncePerThreshold) {
    auto& o = addObstacle({-4, 0, 0});
    o.setSize({0.6f, 1, 0.6f});
    engine.tickFrames(2);
    ASSERT_TRUE(o.isCarved());
    const auto& counters = navtest::world().counters();
    const uint64_t carves = counters.carves;
    // The hole reaches 0.3 + 0.35 m from the crate's middle; the nearest mesh point may come a threshold and
    // a frame's step (and a cell of rounding) closer than that, never more.
    const float reach = 0.3f + 0.35f, threshold = o.carvingMoveThreshold(), step = 0.05f;
    float x = -4.0f;
    for (int i = 0; i < 240; ++i) {
        x += i < 160 ? step : -step;  // 8 m there, then 4 m back
        o.transform().setPosition({x, 0, 0});
        engine.tick(1.0f / 60.0f);
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::samplePosition({x, 0, 0}, hit, 2, AllAreas)) << i;
        EXPECT_GT(glm::distance(hit.position, glm::vec3(x, 0, 0)), reach - threshold - step - 0.11f) << i;
    }
    EXPECT_LE(counters.carves - carves, static_cast<uint64_t>(12.0f / threshold));
    EXPECT_GT(counters.carves - carves, static_cast<uint64_t>(12.0f / (2 * threshold)));
}

// A walking crate stops right after its hole was cut and then jitters back and forth by less than the
// threshold: its hole comes to rest where it stands instead of swinging along.
TEST_F(NavMeshObstacleTest, AHoleSettlesWhenItsObjectStopsAndJitters) {
    auto& o = addObstacle({-4, 0, 0});
    o.setSize({0.6f, 1, 0.6f});
    engine.tickFrames(2);
    const auto& counters = navtest::world().counters();
    float x = -4.0f;
    for (int i = 0; i < 200; ++i) {
        const uint64_t before = counters.carves;
        x += 0.05f;
        o.transform().setPosition({x, 0, 0});
        engine.tick(1.0f / 60.0f);
        if (i > 20 && counters.carves > before) break;
    }
    const uint64_t carves = counters.carves;
    for (int i = 0; i < 120; ++i) {
        o.transform().setPosition({x + (i % 2 == 0 ? -0.04f : 0.04f), 0, 0});
        engine.tick(1.0f / 60.0f);
    }
    EXPECT_LE(counters.carves - carves, 2u);
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::samplePosition({x, 0, 0}, hit, 2, AllAreas));
    EXPECT_GT(glm::distance(hit.position, glm::vec3(x, 0, 0)), 0.6f - 0.05f);
}

// Moving a hole gives the old one back and cuts the new one in the same frame: each tile under either is
// rebuilt once. Tiles are 4.8 m square from the floor's corner at x = -10, so one edge runs along x = -0.4.
TEST_F(NavMeshObstacleTest, AMovedHoleRebuildsEachTileUnderItOnce) {
    struct Case {
        const char* what;
        float from, to;  // x of the crate, at z = 0
        uint64_t tiles;
    };
    const Case cases[] = {
        {"within one tile", -2.8f, -2.6f, 1},
        {"astride a tile edge", -0.8f, -0.6f, 2},
        {"from one tile into the next", -1.6f, 0.7f, 2},
    };
    for (const Case& c : cases) {
        auto& o = addObstacle({c.from, 0, 0});
        o.setSize({0.4f, 1, 0.4f});
        engine.tickFrames(2);
        ASSERT_TRUE(o.isCarved()) << c.what;
        const uint64_t steps = navtest::world().counters().tileSteps;
        o.transform().setPosition({c.to, 0, 0});
        engine.tick(1.0f / 60.0f);
        EXPECT_TRUE(navtest::world().upToDate()) << c.what;
        EXPECT_EQ(navtest::world().counters().tileSteps - steps, c.tiles) << c.what;
        engine::destroy(o.gameObject());
        engine.tickFrames(2);
    }
}

TEST_F(NavMeshObstacleTest, CarveOnlyStationaryWaitsUntilItStandsStill) {
    auto& o = addObstacle({-3, 0, 0});
    o.setCarveOnlyStationary(true);
    o.setCarvingTimeToStationary(0.5f);
    const float dt = 1.0f / 60.0f;

    // Moving 0.2 m a frame (more than the threshold): never carves.
    for (int i = 0; i < 30; ++i) {
        o.transform().setPosition({-3.0f + 0.2f * static_cast<float>(i), 0, 0});
        engine.tick(dt);
        ASSERT_EQ(navtest::world().obstacleCount(), 0) << "frame " << i;
    }
    // Standing still: carves after about half a second, not before.
    engine.tickFrames(20, dt);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
    engine.tickFrames(15, dt);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
    EXPECT_TRUE(o.isCarved());

    // Jitter under the threshold keeps the carve; a real move drops it.
    o.transform().setPosition(o.transform().position() + glm::vec3(0.05f, 0, 0));
    engine.tick(dt);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
    o.transform().setPosition(o.transform().position() + glm::vec3(1, 0, 0));
    engine.tick(dt);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
}

TEST_F(NavMeshObstacleTest, StationaryTimerRunsOnScaledTime) {
    auto& o = addObstacle({-3, 0, 0});
    o.setCarveOnlyStationary(true);
    engine::Time::setTimeScale(0.0f);
    engine.tickFrames(120);
    EXPECT_EQ(navtest::world().obstacleCount(), 0);
    engine::Time::setTimeScale(1.0f);
    engine.tickFrames(40);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
}

TEST_F(NavMeshObstacleTest, BadShapeValuesAreRefusedWithALogLine) {
    auto& o = addObstacle({0, 0, 0});
    engine::LogCapture log;
    o.setSize({-1, 1, 1});
    o.setRadius(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
    EXPECT_EQ(o.size(), glm::vec3(1, 1, 1));
    EXPECT_EQ(o.radius(), 0.5f);
}

TEST(NavMeshObstacleScenes, UnloadingTheSceneLeavesNoMeshOrObstacleBehind) {
    engine::Engine engine;
    navtest::buildSurface({navtest::floor()});
    for (int i = 0; i < 5; ++i) {
        auto& go = engine::createObject("Crate");
        go.transform().setPosition({static_cast<float>(i * 2 - 4), 0, 2});
        auto& o = go.addComponent<NavMeshObstacle>();
        o.setCarving(true);
        o.setCarveOnlyStationary(false);
    }
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().obstacleCount(), 5);
    ASSERT_EQ(engine::NavMeshWorld::liveMeshCount(), 1);
    ASSERT_EQ(engine::NavMeshWorld::liveObstacleCount(), 5);

    engine.loadScene("Next", nullptr);
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 0);
    EXPECT_EQ(engine::NavMeshWorld::liveObstacleCount(), 0);
    EXPECT_EQ(engine.activeScene().findModule<engine::NavMeshWorld>(), nullptr);
    NavMeshPath path;
    EXPECT_FALSE(engine::NavMesh::calculatePath({-5, 0, 0}, {5, 0, 0}, AllAreas, path));
    engine.tickFrames(2);
}

}  // namespace
