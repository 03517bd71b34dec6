/*
 * Checks path lengths at three levels: a hand-made list of corners, a query between two points and
 * the path held by an agent. The last two need a built navigation mesh, which the fixture prepares
 * with a wall that forces a detour for some routes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/extensions/NavigationAgentExtensions.h"

namespace hideaway {
namespace {

engine::NavMeshPath pathOf(std::vector<glm::vec3> corners) {
    engine::NavMeshPath path;
    path.corners = std::move(corners);
    path.status = engine::NavMeshPathStatus::PathComplete;
    return path;
}

// Legs of 3 and 4 add up to 7, and a climb of 3 over 4 counts as 5, so height is included. Fewer
// than two corners form no leg and give 0.
TEST(NavigationAgentExtensionsTest, CalculateLengthSumsTheLegs) {
    struct Case {
        std::vector<glm::vec3> corners;
        float length;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, 7.0f},
        {{{0, 0, 0}, {0, 3, 4}}, 5.0f},
        {{{1, 2, 3}}, 0.0f},
        {{}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NavigationAgentExtensions::CalculateLength(pathOf(c.corners)), c.length);
}

// A 10 x 10 m floor with a wall across it that leaves a gap at one end.
class NavigationDistanceTest : public ::testing::Test {
protected:
    // The setup is done here rather than in a constructor because ASSERT macros can't be used in
    // one.
    void SetUp() override {
        auto& surface = engine.createObject("Level").addComponent<engine::NavMeshSurface>();
        engine::NavMeshBuildSource floor;
        // Lowering the floor by half its thickness puts its top at y = 0.
        floor.transform = glm::translate(glm::mat4(1.0f), {0, -0.05f, 0});
        floor.size = {10, 0.1f, 10};
        surface.addSource(floor);
        engine::NavMeshBuildSource wall;
        // Centred at z = -1 and 8 long, the wall covers z from -5 to 3 and leaves the gap between
        // 3 and 5.
        wall.transform = glm::translate(glm::mat4(1.0f), {0, 1, -1});
        wall.size = {0.2f, 2, 8};
        wall.walkable = false;
        surface.addSource(wall);
        // Both sources must be added before the build, which turns them into the mesh.
        ASSERT_TRUE(surface.build());
    }
    engine::Engine engine;
};

TEST_F(NavigationDistanceTest, CalculateDistanceFollowsTheMesh) {
    EXPECT_NEAR(NavigationAgentExtensions::CalculateDistance({-3, 0, 3.5f}, {3, 0, 3.5f}), 6.0f, 0.05f);
    // Round the wall's end rather than through it.
    EXPECT_GT(NavigationAgentExtensions::CalculateDistance({-3, 0, -2}, {3, 0, -2}), 6.0f + 2.0f);
    // Off the mesh: no path, no distance.
    EXPECT_EQ(NavigationAgentExtensions::CalculateDistance({-30, 0, 0}, {3, 0, 0}), 0.0f);
}

TEST_F(NavigationDistanceTest, CalculatePathLengthReadsTheAgentsPath) {
    auto& go = engine.createObject("Walker");
    // Placed before the agent is added, so the agent starts on the mesh.
    go.transform().setPosition({-3, 0, 3.5f});
    auto& agent = go.addComponent<engine::NavMeshAgent>();
    // An agent without a destination has no path, so its length is 0.
    EXPECT_EQ(NavigationAgentExtensions::CalculatePathLength(agent), 0.0f);
    ASSERT_TRUE(agent.setDestination({3, 0, 3.5f}));
    EXPECT_NEAR(NavigationAgentExtensions::CalculatePathLength(agent), 6.0f, 0.05f);
}

}  // namespace
}  // namespace hideaway
