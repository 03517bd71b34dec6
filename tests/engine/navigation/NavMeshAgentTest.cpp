/*
 * Drives walkers over small test surfaces tick by tick and checks where they end up, how fast and
 * which way they go, and what path they report. The fixture holds an engine and builds a floor
 * divided by a wall with a gap before each test; its helpers place a walker and tick until it
 * rests. Paths are planned inside setDestination, so they can be checked straight after the call,
 * while movement shows after a tick. The tests without the fixture make their own engine and
 * choose when the surface is built.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshAgent;

namespace {

constexpr float Frame = 1.0f / 60.0f;

class NavMeshAgentTest : public ::testing::Test {
protected:
    // The engine member is constructed before SetUp runs, so the surface is built into a running
    // engine, and each test gets a fresh one.
    void SetUp() override {
        navtest::buildSurface(navtest::with({navtest::floor()}, navtest::wallWithGap()));
    }

    NavMeshAgent& addAgent(const glm::vec3& at) {
        auto& go = engine::createObject("Walker");
        // The position comes before the component, because the agent is placed on the mesh as it
        // is added; tests check isOnNavMesh without a tick in between.
        go.transform().setPosition(at);
        return go.addComponent<NavMeshAgent>();
    }

    // Ticks until the agent stops moving or the time runs out; returns the seconds it took.
    float walk(NavMeshAgent& agent, float maxSeconds = 10.0f) {
        float t = 0;
        // The tick comes before the velocity check: an agent that has just got its destination is
        // still at rest, and a plain while loop would end at once.
        do {
            engine.tick(Frame);
            t += Frame;
        } while (t < maxSeconds && glm::length(agent.velocity()) > 0.0f);
        return t;
    }

    engine::Engine engine;
};

TEST_F(NavMeshAgentTest, WalksToTheDestinationAndStopsWithinTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.5f, true}, Case{1.5f, false}}) {
        auto& agent = addAgent({-6, 0, -4});
        agent.setStoppingDistance(c.stoppingDistance);
        agent.setAutoBraking(c.autoBraking);
        ASSERT_TRUE(agent.isOnNavMesh());
        ASSERT_TRUE(agent.setDestination({-2, 0, -4}));
        EXPECT_TRUE(agent.hasPath());
        EXPECT_FALSE(agent.pathPending());
        EXPECT_NEAR(agent.remainingDistance(), 4.0f, 0.05f);

        const float took = walk(agent);
        const float gap = glm::distance(agent.transform().position(), glm::vec3(-2, 0, -4));
        // The stopping distance is measured from the goal, with or without auto braking: at 0.5
        // the walker should rest at about x = -2.5, at 1.5 at about x = -3.5.
        EXPECT_NEAR(gap, c.stoppingDistance, 0.02f) << "stopping " << c.stoppingDistance;
        EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + 0.01f);
        EXPECT_TRUE(agent.hasPath());
        // The lower bound is the time the way would take at full speed from the first frame.
        // Speeding up from rest must cost more than that.
        EXPECT_GT(took, (4.0f - c.stoppingDistance) / agent.speed());
        EXPECT_LT(took, 3.0f);
        // Standing still once there.
        const glm::vec3 there = agent.transform().position();
        engine.tickFrames(30, Frame);
        EXPECT_EQ(agent.transform().position(), there);
        engine::destroy(agent.gameObject());
        // The tick after destroy lets the walker go before the next case puts its own on the same
        // spot.
        engine.tick(Frame);
    }
}

TEST_F(NavMeshAgentTest, AcceleratesToSpeedAndFacesTheWayItGoes) {
    auto& agent = addAgent({-6, 0, -4});
    agent.setSpeed(3.0f);
    agent.setAcceleration(6.0f);
    agent.setAngularSpeed(360.0f);
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    engine.tick(Frame);
    // One frame at 6 units per second squared gives 6 / 60 = 0.1 units per second.
    EXPECT_NEAR(glm::length(agent.velocity()), 6.0f * Frame, 0.01f);
    // Full speed takes 3 / 6 = 0.5 seconds, or 30 frames. After 60 more frames the walker has gone
    // about 2.3 of its 8 units, so it is past speeding up and not yet braking for the goal.
    engine.tickFrames(60, Frame);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.0f, 0.01f);
    EXPECT_NEAR(agent.velocity().z, 3.0f, 0.01f);
    EXPECT_NEAR(glm::length(agent.desiredVelocity()), 3.0f, 0.01f);
    EXPECT_NEAR(agent.transform().forward().z, 1.0f, 1e-3f);
    // Turning is limited by the angular speed: a quarter turn at 90 degrees a second takes a second.
    agent.setAngularSpeed(90.0f);
    // Taking the goal's z from the walker makes the new way run straight along +X, a quarter turn
    // from its +Z heading. After 30 frames, half a second at 90 degrees a second, it should be
    // halfway round, at 45 degrees.
    ASSERT_TRUE(agent.setDestination({-2, 0, agent.transform().position().z}));
    engine.tickFrames(30, Frame);
    const glm::vec3 f = agent.transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.0f, 2.0f);
}

// The agent turns and moves its object in world space: under a turned, scaled and moved parent it walks and
// faces exactly as one without a parent (the world positions and headings agree at every frame).
TEST_F(NavMeshAgentTest, UnderATurnedParentItWalksAndTurnsAsWithout) {
    auto& alone = addAgent({-6, 0, -4});
    auto& parent = engine::createObject("Carrier");
    parent.transform().setPosition({1.5f, 0.0f, -2.0f});
    parent.transform().setRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)));
    parent.transform().setLocalScale(glm::vec3(2.0f));
    auto& child = engine::createObject("Carried");
    // Parenting keeps the world pose by default, so the carried walker starts unturned in the
    // world like the other one. Its position is then set in world space too, which puts both on
    // the same spot.
    child.transform().setParent(&parent.transform());
    child.transform().setPosition({-6, 0, -4});
    auto& carried = child.addComponent<NavMeshAgent>();
    for (NavMeshAgent* a : {&alone, &carried}) {
        a->setAngularSpeed(90.0f);
        ASSERT_TRUE(a->setDestination({-2, 0, 3}));
    }
    for (int frame = 0; frame < 150; ++frame) {
        engine.tick(Frame);
        const glm::vec3 d = carried.transform().position() - alone.transform().position();
        ASSERT_LT(glm::length(d), 1e-3f) << "frame " << frame;
        const float turn = glm::degrees(std::acos(
            std::clamp(glm::dot(carried.transform().forward(), alone.transform().forward()), -1.0f, 1.0f)));
        ASSERT_LT(turn, 0.1f) << "frame " << frame;
    }
    // Two walkers that both stood still would also agree at every frame, so this makes sure that
    // they really walked.
    EXPECT_GT(glm::distance(alone.transform().position(), glm::vec3(-6, 0, -4)), 3.0f);
}

TEST_F(NavMeshAgentTest, GoesThroughTheGapWithoutCrossingTheWall) {
    auto& agent = addAgent({-5, 0, -4});
    // The straight line to the goal would meet x = 0 at z = -2.5, inside the wall, so the path has
    // to bend through the gap between z = 2 and z = 4.
    ASSERT_TRUE(agent.setDestination({5, 0, -1}));
    glm::vec3 last = agent.transform().position();
    // The velocity is still zero before the first tick, so the first round is let through without
    // checking it.
    for (int i = 0; i < 600 && (i == 0 || glm::length(agent.velocity()) > 0); ++i) {
        engine.tick(Frame);
        const glm::vec3 p = agent.transform().position();
        // A change of sign in x means that the walker crossed the wall's line during this tick.
        // Its z must then lie within the gap.
        if ((last.x < 0) != (p.x < 0)) {
            EXPECT_GT(p.z, 2.0f);
            EXPECT_LT(p.z, 4.0f);
        }
        last = p;
    }
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(5, 0, -1)), 0.05f);
}

// A walking body that physics lifts or drops between frames: within the climb it stays on its floor and its
// path; beyond it, it is placed again from where it is. Either way it goes round the wall and arrives.
TEST_F(NavMeshAgentTest, NudgedUpOrDownEachFrameItKeepsToItsWayAndArrives) {
    for (const float nudge : {-0.2f, 0.25f, -0.5f, 0.6f}) {
        auto& agent = addAgent({-5, 0, -4});
        ASSERT_TRUE(agent.setDestination({5, 0, -1}));
        const size_t corners = agent.path().corners.size();
        glm::vec3 last = agent.transform().position();
        for (int i = 0; i < 600 && (i == 0 || glm::length(agent.velocity()) > 0); ++i) {
            // The shift is applied before the tick, so a height within 0.15 afterwards shows that
            // the tick brought the walker back to the floor, even from a shift of 0.6.
            agent.transform().setPosition(agent.transform().position() + glm::vec3(0.0f, nudge, 0.0f));
            engine.tick(Frame);
            const glm::vec3 p = agent.transform().position();
            if (glm::length(agent.velocity()) > 0) {
                EXPECT_NEAR(p.y, 0.0f, 0.15f) << "nudge " << nudge;
            }
            if ((last.x < 0) != (p.x < 0)) {
                EXPECT_GT(p.z, 2.0f) << "nudge " << nudge;
                EXPECT_LT(p.z, 4.0f) << "nudge " << nudge;
            }
            last = p;
            // Whether the path is kept or planned again from further along, it must not pick up
            // extra corners compared with the first plan.
            EXPECT_LE(agent.path().corners.size(), corners) << "nudge " << nudge;
        }
        const glm::vec3 end = agent.transform().position();
        // Only x and z are compared here, since the height is checked just while the walker moves.
        EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(5, -1)), 0.05f) << "nudge " << nudge;
        engine::destroy(agent.gameObject());
        engine.tick(Frame);
    }
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsStillAndResumes) {
    auto& agent = addAgent({-6, 0, -4});
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    engine.tickFrames(20, Frame);
    agent.setIsStopped(true);
    // The place is noted before any tick, so even one frame of coasting after the stop would fail
    // the exact comparison below.
    const glm::vec3 held = agent.transform().position();
    engine.tickFrames(30, Frame);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.hasPath());
    // The way runs along x = -6 up to z = 4, so what remains is 4 - z: held at z = -3.5, that
    // would be 7.5.
    EXPECT_NEAR(agent.remainingDistance(), 4.0f - held.z, 0.01f);

    // No new destination is given: the path kept during the stop is enough to carry on.
    agent.setIsStopped(false);
    walk(agent);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-6, 0, 4)), 0.05f);
}

TEST_F(NavMeshAgentTest, DisabledAgentIsOffTheMeshAndDoesNotMove) {
    auto& agent = addAgent({-6, 0, -4});
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    engine.tickFrames(10, Frame);
    agent.setEnabled(false);
    // Disabling takes effect at once, without a tick: the place on the mesh, the path and the
    // world's count of the agent are all gone.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(navtest::world().agentCount(), 0);
    const glm::vec3 held = agent.transform().position();
    engine.tickFrames(30, Frame);
    EXPECT_EQ(agent.transform().position(), held);
    {
        engine::LogCapture log;
        EXPECT_FALSE(agent.setDestination({-6, 0, 4}));
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    }

    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // Enabling gives the agent its place on the mesh again, but the old path was dropped, so it
    // needs a destination before it walks.
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    walk(agent);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-6, 0, 4)), 0.05f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesIt) {
    auto& agent = addAgent({-6, 0, -4});
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    engine::Time::setTimeScale(0.0f);
    engine.tickFrames(30, Frame);
    EXPECT_EQ(agent.transform().position(), glm::vec3(-6, 0, -4));
    // With time running again the walker sets out on the path it already had, with no second
    // setDestination.
    engine::Time::setTimeScale(1.0f);
    engine.tickFrames(30, Frame);
    EXPECT_GT(agent.transform().position().z, -4.0f);
}

TEST_F(NavMeshAgentTest, WarpMovesOntoTheMeshAndDropsThePath) {
    auto& agent = addAgent({-6, 0, -4});
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    // The target hangs 0.4 above the floor; the warp succeeds and puts the agent down on the mesh
    // at y = 0.
    EXPECT_TRUE(agent.warp({3, 0.4f, 3}));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 0, 3)), 2e-3f);
    EXPECT_FALSE(agent.hasPath());
    engine.tickFrames(10, Frame);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 0, 3)), 2e-3f);

    // A warp to a point off the mesh is refused and changes nothing: the agent keeps both its
    // position and its place on the mesh.
    EXPECT_FALSE(agent.warp({50, 0, 0}));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(3, 0, 3)), 2e-3f);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, SetPathFollowsGivenCornersFromWhereItStands) {
    auto& agent = addAgent({-6, 0, -4});
    engine::NavMeshPath planned;
    // The plan starts 0.2 to the side of the agent. setPath moves the first corner to where the
    // agent stands, so the remaining way is the straight 6 units from z = -4 to z = 2.
    ASSERT_TRUE(
        engine::NavMesh::calculatePath({-6.2f, 0, -4}, {-6, 0, 2}, engine::NavMesh::AllAreas, planned));
    ASSERT_TRUE(agent.setPath(planned));
    EXPECT_LT(glm::distance(agent.path().corners.front(), agent.transform().position()), 2e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 6.0f, 0.05f);
    EXPECT_NEAR(glm::distance(agent.destination(), glm::vec3(-6, 0, 2)), 0.0f, 0.05f);
    walk(agent);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-6, 0, 2)), 0.05f);

    // An agent that has arrived still has its path, so hasPath being false here shows that an
    // empty path is refused and also clears the old one.
    EXPECT_FALSE(agent.setPath(engine::NavMeshPath{}));
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, UnreachableTargetGivesAPartialPathAndOffMeshTargetNone) {
    auto& agent = addAgent({-6, 0, -4});
    // Behind the wall's far end there is floor, but the target is off the level.
    EXPECT_FALSE(agent.setDestination({-6, 0, 40}));
    EXPECT_FALSE(agent.hasPath());

    // Building a new surface under a living agent places it again straight away, so it can plan
    // without a tick.
    navtest::buildSurface(
        navtest::with(navtest::with({navtest::floor()}, navtest::wallWithGap()), navtest::closedRoom()));
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.setDestination(navtest::RoomCenter));
    EXPECT_EQ(agent.path().status, engine::NavMeshPathStatus::PathPartial);
    // The destination reported is where the partial path ends, outside the closed room, and not
    // the point that was asked for.
    EXPECT_GT(glm::distance(agent.destination(), navtest::RoomCenter), 1.5f);
}

TEST_F(NavMeshAgentTest, ReplansWhenAnObstacleCarvesItsWay) {
    auto& agent = addAgent({-6, 0, -4});
    // At no more than 2 units per second, the 10 frames below cover at most a third of a unit, so
    // the walker is still well short of the crate's place at z = 0 when the hole is cut.
    agent.setSpeed(2.0f);
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    ASSERT_EQ(agent.path().corners.size(), 2u);
    engine.tickFrames(10, Frame);

    auto& crate = engine::createObject("Crate");
    crate.transform().setPosition({-6, 0, 0});
    auto& o = crate.addComponent<engine::NavMeshObstacle>();
    o.setSize({1.5f, 1, 1});
    o.setCenter({0, 0.5f, 0});
    o.setCarving(true);
    // The crate then carves without first having to count as stationary, so two frames are enough
    // for the hole to reach the path.
    o.setCarveOnlyStationary(false);
    engine.tickFrames(2, Frame);
    EXPECT_GT(agent.path().corners.size(), 2u);

    for (int i = 0; i < 600 && glm::length(agent.velocity()) > 0; ++i) {
        engine.tick(Frame);
        const glm::vec3 p = agent.transform().position();
        // The limits are half the crate's size, 1.5 by 1, around its centre at x = -6, z = 0.
        EXPECT_FALSE(std::abs(p.x + 6) < 0.75f && std::abs(p.z) < 0.5f) << p.x << "," << p.z;
    }
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(-6, 0, 4)), 0.05f);
}

TEST_F(NavMeshAgentTest, MovedByOthersItContinuesFromTheNewPlace) {
    auto& agent = addAgent({-6, 0, -4});
    engine.tick(Frame);
    // The object is moved behind the agent's back, and the next tick lets the agent notice.
    // Planning from the new place leaves 2 units, while the old one would give 8.
    agent.transform().setPosition({-6, 0, 2});
    engine.tick(Frame);
    ASSERT_TRUE(agent.setDestination({-6, 0, 4}));
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.05f);
}

TEST(NavMeshAgentLifecycle, AgentEnabledBeforeTheBuildIsPlacedByIt) {
    engine::Engine engine;
    auto& go = engine::createObject("Walker");
    go.transform().setPosition({1, 0, 1});
    engine::LogCapture log;
    auto& agent = go.addComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(log.lines().empty());  // no mesh yet is not a fault
    navtest::buildSurface({navtest::floor()});
    // The build itself places the agent that was waiting for a mesh; no tick or second enabling is
    // needed.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({3, 0, 1}));

    auto& far = engine::createObject("Lost");
    // This object stands off the floor while a mesh exists, so unlike the first agent it does get
    // a message in the log.
    far.transform().setPosition({0, 0, 40});
    auto& lost = far.addComponent<NavMeshAgent>();
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_TRUE(log.contains("not close enough to the navmesh"));
}

}  // namespace

namespace {

TEST(NavMeshAgentCopy, CopyTakesSettingsButNotPlaceOrPath) {
    engine::Engine engine;
    navtest::buildSurface({navtest::floor()});
    auto& a = engine::createObject("A");
    a.transform().setPosition({-5, 0, 0});
    auto& original = a.addComponent<NavMeshAgent>();
    original.setSpeed(5.5f);
    original.setStoppingDistance(0.7f);
    ASSERT_TRUE(original.setDestination({5, 0, 0}));

    auto& b = engine::createObject("B");
    b.transform().setPosition({0, 0, 5});
    auto& copy = b.addComponent<NavMeshAgent>(original);
    EXPECT_EQ(copy.speed(), 5.5f);
    EXPECT_EQ(copy.stoppingDistance(), 0.7f);
    // The original is on its way to x = 5 when it is copied. The copy takes over none of that and
    // is placed on the mesh where its own object stands.
    EXPECT_FALSE(copy.hasPath());
    EXPECT_TRUE(copy.isOnNavMesh());
    EXPECT_EQ(navtest::world().agentCount(), 2);

    engine.destroyImmediate(a);
    EXPECT_EQ(navtest::world().agentCount(), 1);
    ASSERT_TRUE(copy.setDestination({0, 0, 2}));
    engine.tickFrames(120);
    // The copied stopping distance counts here: walking from z = 5 towards z = 2, the copy rests
    // 0.7 short, at about z = 2.7.
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(0, 0, 2)), 0.7f, 0.02f);
}

TEST(NavMeshAgentLifecycle, AgentCarriedIntoTheNextSceneOutlivesItsWorldSafely) {
    engine::Engine engine;
    navtest::buildSurface({navtest::floor()});
    auto& go = engine::createObject("Keeper");
    auto& agent = go.addComponent<NavMeshAgent>();
    auto& obstacle = go.addComponent<engine::NavMeshObstacle>();
    obstacle.setCarving(true);
    obstacle.setCarveOnlyStationary(false);
    // The object carries both an agent and a carving obstacle over the scene change, so both must
    // let go of the old scene's navigation world.
    engine.dontDestroyOnLoad(go);
    engine.tickFrames(2);
    ASSERT_TRUE(agent.isOnNavMesh());

    engine.loadScene("Next", nullptr);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(engine::NavMeshWorld::liveObstacleCount(), 0);
    // Ticking on with no mesh in the new scene must not disturb the carried components; a
    // destination is then refused with a single warning.
    engine.tickFrames(2);
    engine::LogCapture log;
    EXPECT_FALSE(agent.setDestination({1, 0, 1}));
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
