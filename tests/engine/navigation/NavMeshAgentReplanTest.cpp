#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshAgent;
using engine::NavMeshObstacle;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The floor with a wall along x = 0 that has two doors, an upper one for z in [2, 4] and a lower one for z in
// [-6, -4]; the left half is open floor.
class NavMeshAgentReplanTest : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::buildSurface({navtest::floor(), navtest::box({0, 1.25f, -7}, {0.2f, 2.5f, 2}, false),
                               navtest::box({0, 1.25f, -1}, {0.2f, 2.5f, 6}, false),
                               navtest::box({0, 1.25f, 6}, {0.2f, 2.5f, 4}, false)});
    }

    NavMeshAgent& addAgent(const glm::vec3& at) {
        auto& go = engine::createObject("Walker");
        go.transform().setPosition(at);
        return go.addComponent<NavMeshAgent>();
    }

    NavMeshObstacle& addCrate(const glm::vec3& at, const glm::vec3& size = {1, 1, 1}) {
        auto& go = engine::createObject("Crate");
        go.transform().setPosition(at);
        auto& o = go.addComponent<NavMeshObstacle>();
        o.setSize(size);
        o.setCenter({0, size.y * 0.5f, 0});
        o.setCarving(true);
        o.setCarveOnlyStationary(false);
        return o;
    }

    const engine::NavMeshWorld::Counters& counters() { return navtest::world().counters(); }

    bool arrived(const NavMeshAgent& agent, const glm::vec3& at) {
        return glm::distance(agent.transform().position(), at) < 0.05f;
    }

    engine::Engine engine;
};

// True when the segment a-b passes within the rectangle |x - c.x| < hx, |z - c.z| < hz.
bool crossesBox(glm::vec3 a, glm::vec3 b, glm::vec3 c, float hx, float hz) {
    for (int i = 0; i <= 200; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 200.0f);
        if (std::abs(p.x - c.x) < hx && std::abs(p.z - c.z) < hz) return true;
    }
    return false;
}

// A crate carving as it slides from x = -2 to x = -6 along z = 2 is cut again every few centimetres; only the
// walkers whose way passes near it plan again, and everyone arrives.
TEST_F(NavMeshAgentReplanTest, AMovingHoleReplansOnlyThePathsItComesNear) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        bool replans;
    };
    const Case cases[] = {
        {"far away along x = -8", {-8, 0, -6}, {-8, 0, 6}, false},
        {"behind the wall", {5, 0, -6}, {5, 0, 6}, false},
        {"across the crate's track", {-4, 0, -2}, {-4, 0, 6}, true},
        {"alongside the track, within a hand of the hole", {-7, 0, 3.0f}, {-1, 0, 3.0f}, true},
    };
    for (const Case& c : cases) {
        auto& crate = addCrate({-2, 0, 2});
        engine.tickFrames(2, Frame);
        auto& agent = addAgent(c.from);
        agent.setSpeed(2.0f);
        ASSERT_TRUE(agent.setDestination(c.to)) << c.what;
        const auto corners = agent.path().corners.size();
        const uint64_t replans = counters().replans;
        const uint64_t carves = counters().carves;
        const uint32_t revision = navtest::world().revision();

        for (int i = 0; i < 600 && !arrived(agent, c.to); ++i) {
            const float x = std::max(-6.0f, -2.0f - 3.0f * static_cast<float>(i) * Frame);
            crate.transform().setPosition({x, 0, 2});
            engine.tick(Frame);
        }
        EXPECT_TRUE(arrived(agent, c.to)) << c.what;
        EXPECT_GT(counters().carves, carves + 10) << c.what;
        EXPECT_GT(navtest::world().revision(), revision + 10) << c.what;
        if (c.replans) {
            EXPECT_GT(counters().replans, replans) << c.what;
        } else {
            EXPECT_EQ(counters().replans, replans) << c.what;
            EXPECT_EQ(agent.path().corners.size(), std::min<size_t>(corners, 2)) << c.what;
        }
        engine::destroy(agent.gameObject());
        engine::destroy(crate.gameObject());
        engine.tickFrames(2, Frame);
    }
}

// A crate slides into the way ahead of a walker and stops there: the walker goes round it.
TEST_F(NavMeshAgentReplanTest, AHoleMovedIntoTheWayIsWalkedRound) {
    auto& agent = addAgent({-5, 0, -4});
    agent.setSpeed(2.0f);
    const glm::vec3 goal{-5, 0, 7};
    ASSERT_TRUE(agent.setDestination(goal));
    auto& crate = addCrate({-1.5f, 0, 3});
    const glm::vec3 stop{-5, 0, 3};
    for (int i = 0; i < 900 && !arrived(agent, goal); ++i) {
        const float x = std::max(stop.x, -1.5f - 6.0f * static_cast<float>(i) * Frame);
        crate.transform().setPosition({x, 0, stop.z});
        engine.tick(Frame);
        const glm::vec3 p = agent.transform().position();
        if (x == stop.x) {
            EXPECT_FALSE(std::abs(p.x - stop.x) < 0.5f && std::abs(p.z - stop.z) < 0.5f) << i;
        }
    }
    EXPECT_TRUE(arrived(agent, goal));
}

// Giving a hole back for good may open a shorter way anywhere, even far from where the path runs.
TEST_F(NavMeshAgentReplanTest, AHoleGivenBackForGoodReplansEveryPath) {
    auto& crate = addCrate({0, 0, 3}, {1, 1, 2.4f});
    engine.tickFrames(2, Frame);
    auto& agent = addAgent({-3, 0, 3});
    ASSERT_TRUE(agent.setDestination({3, 0, 3}));
    agent.setIsStopped(true);
    ASSERT_GT(agent.remainingDistance(), 14.0f);  // round by the lower door

    crate.setCarving(false);
    engine.tickFrames(2, Frame);
    EXPECT_NEAR(agent.remainingDistance(), 6.0f, 0.1f);
}

// A walker whose goal lies beyond a door that a crate blocks stands as close to the goal as it can get, far
// from the crate. When the crate slides away and the door opens, it sets out.
TEST_F(NavMeshAgentReplanTest, AWalkerStoppedShortOfItsGoalGoesOnOnceAHoleMovesOutOfTheWay) {
    auto& crate = addCrate({0, 0, 3}, {1, 1, 2.4f});
    engine.tickFrames(2, Frame);
    // Only the lower door, then: block it for good.
    auto& plug = addCrate({0, 0, -5}, {1, 1, 2.4f});
    plug.setCarveOnlyStationary(true);
    plug.setCarvingTimeToStationary(0.0f);
    engine.tickFrames(2, Frame);
    auto& agent = addAgent({-5, 0, -2});
    const glm::vec3 goal{5, 0, -2};
    ASSERT_TRUE(agent.setDestination(goal));
    ASSERT_EQ(agent.path().status, engine::NavMeshPathStatus::PathPartial);
    engine.tickFrames(120, Frame);
    ASSERT_LT(agent.transform().position().x, 0.0f);

    for (int i = 0; i < 900 && !arrived(agent, goal); ++i) {
        crate.transform().setPosition({std::min(4.0f, 3.0f * static_cast<float>(i) * Frame), 0, 3});
        engine.tick(Frame);
    }
    EXPECT_TRUE(arrived(agent, goal));
}

// More holes in one frame than the world remembers: the one across the path must not be lost among them.
TEST_F(NavMeshAgentReplanTest, AFloodOfHolesStillReachesThePathOneOfThemCrosses) {
    auto& agent = addAgent({-5, 0, -6});
    ASSERT_TRUE(agent.setDestination({-5, 0, 6}));
    agent.setIsStopped(true);
    ASSERT_EQ(agent.path().corners.size(), 2u);
    engine.tick(Frame);

    addCrate({-5, 0, 0});
    for (int i = 0; i < 40; ++i)
        addCrate({2.0f + 1.5f * static_cast<float>(i % 5), 0, -7.0f + 1.75f * static_cast<float>(i / 5)},
                 {0.3f, 1, 0.3f});
    engine.tick(Frame);
    ASSERT_TRUE(navtest::world().upToDate());
    ASSERT_EQ(navtest::world().obstacleCount(), 41);
    const auto& corners = agent.path().corners;
    EXPECT_GT(corners.size(), 2u);
    for (size_t i = 1; i < corners.size(); ++i)
        EXPECT_FALSE(crossesBox(corners[i - 1], corners[i], {-5, 0, 0}, 0.5f, 0.5f));
}

// Contacts shove a walker sideways now and then. A short shove that stays on the mesh keeps its place and
// path; one off the mesh or a long one places it again and plans anew. Each way it arrives.
TEST_F(NavMeshAgentReplanTest, AShovedWalkerCarriesOn) {
    struct Case {
        const char* what;
        glm::vec3 shove;
        bool kept;
    };
    const Case cases[] = {
        {"a few centimetres inwards", {0, 0, 0.05f}, true},
        {"a few centimetres forwards and up", {0.04f, 0.02f, 0}, true},
        {"past the edge of the mesh", {0, 0, -0.4f}, false},
        {"further than its radius", {0, 0, 1.5f}, false},
    };
    // Walking along the floor's eroded edge at z = -7.5, clear of the wall.
    for (const Case& c : cases) {
        auto& agent = addAgent({-9, 0, -7.5f});
        const glm::vec3 goal{-2, 0, -7.5f};
        ASSERT_TRUE(agent.setDestination(goal)) << c.what;
        engine.tickFrames(10, Frame);
        const uint64_t replans = counters().replans;
        const uint64_t placements = counters().placements;
        for (int i = 0; i < 600 && !arrived(agent, goal); ++i) {
            if (i == 20) {
                engine::Transform& t = agent.transform();
                t.setPosition(t.position() + c.shove);
            }
            engine.tick(Frame);
        }
        EXPECT_TRUE(arrived(agent, goal)) << c.what;
        if (c.kept) {
            EXPECT_EQ(counters().replans, replans) << c.what;
            EXPECT_EQ(counters().placements, placements) << c.what;
        } else {
            EXPECT_GT(counters().replans, replans) << c.what;
            EXPECT_GT(counters().placements, placements) << c.what;
        }
        engine::destroy(agent.gameObject());
        engine.tick(Frame);
    }
}

// Shoved every frame by a little while it walks through the upper door: it never cuts through the wall.
TEST_F(NavMeshAgentReplanTest, ShovedEveryFrameItStillTakesTheDoor) {
    auto& agent = addAgent({-5, 0, -1});
    const glm::vec3 goal{5, 0, -1};
    ASSERT_TRUE(agent.setDestination(goal));
    glm::vec3 last = agent.transform().position();
    for (int i = 0; i < 900 && !arrived(agent, goal); ++i) {
        engine::Transform& t = agent.transform();
        t.setPosition(t.position() + glm::vec3(i % 2 == 0 ? 0.06f : -0.05f, 0, i % 3 == 0 ? 0.05f : -0.03f));
        engine.tick(Frame);
        const glm::vec3 p = agent.transform().position();
        if ((last.x < 0) != (p.x < 0)) {
            EXPECT_GT(p.z, 2.0f) << i;
            EXPECT_LT(p.z, 4.0f) << i;
        }
        last = p;
    }
    EXPECT_TRUE(arrived(agent, goal));
}

}  // namespace
