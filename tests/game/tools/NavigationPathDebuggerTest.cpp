/*
 * Checks that the debug line takes over the corners of an agent's path and is switched off when
 * there is no path or no agent. The fixture builds a small walkable floor; each test then puts
 * components on an object, runs frames by hand and looks at the line or the log.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/tools/NavigationPathDebugger.h"

namespace hideaway {
namespace {

class NavigationPathDebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& surface = engine.createObject("Level").addComponent<engine::NavMeshSurface>();
        engine::NavMeshBuildSource floor;
        // The box is 0.1 high and centred at -0.05, so its top lies at y = 0, where the walker
        // stands. It reaches from -5 to 5 in x and z, which holds both the start (-3, 0) and the
        // goal (3, 2).
        floor.transform = glm::translate(glm::mat4(1.0f), {0, -0.05f, 0});
        floor.size = {10, 0.1f, 10};
        surface.addSource(floor);
        // A fatal failure here keeps the test body from running, so no test goes on without a
        // mesh.
        ASSERT_TRUE(surface.build());
    }
    engine::Engine engine;
};

TEST_F(NavigationPathDebuggerTest, ShowsTheAgentsCornersAndHidesWithoutAPath) {
    auto& go = engine.createObject("Walker");
    go.transform().setPosition({-3, 0, 0});
    auto& line = go.addComponent<engine::LineRenderer>();
    auto& agent = go.addComponent<engine::NavMeshAgent>();
    go.addComponent<NavigationPathDebugger>();

    engine.tick(1.0f / 60.0f);
    EXPECT_FALSE(line.enabled());

    agent.setIsStopped(
        true);  // the line is drawn before agents move in a frame; a standing agent keeps them equal
    ASSERT_TRUE(agent.setDestination({3, 0, 2}));
    engine.tick(1.0f / 60.0f);
    EXPECT_TRUE(line.enabled());
    ASSERT_EQ(line.positionCount(), static_cast<int>(agent.path().corners.size()));
    EXPECT_EQ(line.positions(), agent.path().corners);

    agent.resetPath();
    engine.tick(1.0f / 60.0f);
    EXPECT_FALSE(line.enabled());
}

TEST_F(NavigationPathDebuggerTest, MissingPartsAreReportedAndNothingBreaks) {
    engine::LogCapture log;
    auto& go = engine.createObject("Bare");
    go.addComponent<NavigationPathDebugger>();
    // No frame has run yet, so the report has to come while the component is being added.
    EXPECT_TRUE(log.contains("needs a LineRenderer and a NavMeshAgent"));

    auto& lineOnly = engine.createObject("Line only");
    auto& line = lineOnly.addComponent<engine::LineRenderer>();
    lineOnly.addComponent<NavigationPathDebugger>();
    // The text matched above does not contain this one, so it has to come from the object that
    // does have a line.
    EXPECT_TRUE(log.contains("needs a NavMeshAgent"));
    engine.tickFrames(2);
    EXPECT_FALSE(line.enabled());
}

}  // namespace
}  // namespace hideaway
