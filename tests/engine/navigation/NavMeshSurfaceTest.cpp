/*
 * Builds navigation meshes from lists of sources and checks what the scene's world then serves:
 * its counts, its paths and its nearest points. An engine comes first in every test, then a
 * surface is built, and the queries go through the world rather than to the surface. Path length
 * is the usual probe for which mesh is answering: from (-5,0,-4) to (5,0,-1) it is about 10.4 m
 * over open floor and more than 14 m when the wall forces a way through its gap. The later tests
 * rebuild, disable and destroy surfaces and follow agents, obstacles and the number of live meshes
 * through the change.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshPath;
using engine::NavMeshSurface;
using engine::NavMesh::AllAreas;

namespace {

// At namespace scope, so the captureless lambdas in the settings table can read it and still
// convert to plain function pointers.
const float NaN = std::numeric_limits<float>::quiet_NaN();

NavMeshBuildSource quad(float tiltDegrees, bool flipWinding) {
    // A 6 x 6 m square tilted about the z axis.
    NavMeshBuildSource s;
    s.shape = NavMeshBuildSource::Shape::Mesh;
    s.transform = glm::rotate(glm::mat4(1.0f), glm::radians(tiltDegrees), {0, 0, 1});
    s.vertices = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    // By the right-hand rule 0,1,2 gives a normal along -y and 0,2,1 one along +y, so at zero tilt
    // the unflipped square faces down and the flipped one faces up.
    s.indices = flipWinding ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
    return s;
}

// Returns -1 when no path is found, which no real length can be, so callers test for a missing
// path with "< 0". The status is not looked at: a partial path counts with the length it has.
float pathLength(const glm::vec3& a, const glm::vec3& b) {
    NavMeshPath path;
    return engine::NavMesh::calculatePath(a, b, AllAreas, path) ? navtest::length(path) : -1.0f;
}

TEST(NavMeshSurfaceTest, BuildFillsTheSceneWorld) {
    engine::Engine engine;
    auto& surface = navtest::buildSurface(navtest::with({navtest::floor()}, navtest::wallWithGap()));
    ASSERT_TRUE(surface.hasMesh());
    EXPECT_GT(surface.tileCount(), 1);  // 20 x 16 m in 4.8 m tiles
    EXPECT_GT(surface.polygonCount(), surface.tileCount());
    EXPECT_GT(surface.lastBuildMilliseconds(), 0.0f);
    engine::NavMeshWorld& world = navtest::world();
    EXPECT_TRUE(world.hasMesh());
    EXPECT_EQ(world.surface(), &surface);
    EXPECT_EQ(world.tileCount(), surface.tileCount());
    EXPECT_EQ(world.polygonCount(), surface.polygonCount());
}

TEST(NavMeshSurfaceTest, BadSettingsFailWithOneLineAndKeepThePreviousMesh) {
    engine::Engine engine;
    auto& surface = navtest::buildSurface({navtest::floor()});
    ASSERT_TRUE(surface.hasMesh());
    const int tiles = surface.tileCount();

    struct Case {
        const char* what;
        void (*spoil)(NavMeshBuildSettings&);
    };
    // Each entry spoils one field, and its text must turn up in the error line. Tile size appears
    // twice because it is bounded on both sides: 4 is refused as too small and 300 as too large.
    const Case cases[] = {
        {"cell size", [](NavMeshBuildSettings& s) { s.cellSize = 0; }},
        {"agent height", [](NavMeshBuildSettings& s) { s.agentHeight = NaN; }},
        {"agent radius", [](NavMeshBuildSettings& s) { s.agentRadius = -1; }},
        {"max slope", [](NavMeshBuildSettings& s) { s.agentMaxSlope = 90; }},
        {"tile size", [](NavMeshBuildSettings& s) { s.tileSize = 4; }},
        {"tile size", [](NavMeshBuildSettings& s) { s.tileSize = 300; }},
        {"max obstacles", [](NavMeshBuildSettings& s) { s.maxObstacles = 0; }},
    };
    for (const Case& c : cases) {
        // Back to defaults first, so the field spoiled by the previous case cannot be the one that
        // fails this build.
        surface.settings() = NavMeshBuildSettings{};
        c.spoil(surface.settings());
        engine::LogCapture log;
        EXPECT_FALSE(surface.build()) << c.what;
        // Must be an assertion that stops the test, since the next line reads the first captured
        // line.
        ASSERT_EQ(log.count(engine::LogType::Error), 1) << c.what;
        EXPECT_TRUE(log.contains(c.what)) << log.lines()[0].text;
        EXPECT_TRUE(log.contains("previous mesh stays"));
        EXPECT_EQ(surface.tileCount(), tiles);
        // The old mesh has to keep answering queries, not just keep its tile count.
        EXPECT_NEAR(pathLength({-5, 0, 0}, {5, 0, 0}), 10.0f, 0.05f);
    }
}

TEST(NavMeshSurfaceTest, UnusableSourcesAreLeftOutOneLineEach) {
    engine::Engine engine;
    auto& surface = engine::createObject("Level").addComponent<NavMeshSurface>();
    surface.addSource(navtest::floor());

    NavMeshBuildSource nanBox = navtest::box({0, 1, 0}, {1, 1, 1}, false);
    // glm matrices are column-major, so this is the x translation.
    nanBox.transform[3][0] = NaN;
    surface.addSource(nanBox);
    surface.addSource(navtest::box({0, 1, 0}, {-1, 1, 1}, false));
    NavMeshBuildSource badIndex = quad(0, false);
    // The square has vertices 0 to 3, so 7 points past the end.
    badIndex.indices[4] = 7;
    surface.addSource(badIndex);
    NavMeshBuildSource partialTriangle = quad(0, false);
    // Leaves five indices, one whole triangle and two thirds of another.
    partialTriangle.indices.pop_back();
    surface.addSource(partialTriangle);

    engine::LogCapture log;
    EXPECT_TRUE(surface.build());
    EXPECT_EQ(log.count(engine::LogType::Warning), 4);
    EXPECT_EQ(log.countContaining("left out"), 4);
    // Sources are numbered from zero in the order added: floor 0, NaN box 1, negative box 2, bad
    // index 3.
    EXPECT_TRUE(log.contains("source 3 has index 7 outside its 4 vertices"));
    EXPECT_NEAR(pathLength({-5, 0, 0}, {5, 0, 0}), 10.0f, 0.05f);
}

TEST(NavMeshSurfaceTest, NothingWalkableFails) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& surface = navtest::buildSurface({navtest::box({0, 0, 0}, {4, 1, 4}, false)});
    EXPECT_FALSE(surface.hasMesh());
    EXPECT_TRUE(log.contains("nothing walkable"));
    EXPECT_FALSE(navtest::world().hasMesh());

    auto& empty = navtest::buildSurface({}, "Empty");
    EXPECT_FALSE(empty.hasMesh());
}

TEST(NavMeshSurfaceTest, MeshFacesWalkableBySlopeInEitherWinding) {
    struct Case {
        float tilt;
        bool flip;
        bool walkable;
    };
    // Winding must not matter, so the flat square is tried both ways; only slope decides, with 30
    // degrees accepted and 60 refused.
    for (const Case c :
         {Case{0, false, true}, Case{0, true, true}, Case{30, true, true}, Case{60, false, false}}) {
        // A new engine for every case, so a mesh built by an earlier one cannot answer for this
        // one.
        engine::Engine engine;
        engine::LogCapture log;
        auto& surface = navtest::buildSurface({quad(c.tilt, c.flip)});
        EXPECT_EQ(surface.hasMesh(), c.walkable) << "tilt " << c.tilt;
        if (!c.walkable) continue;
        engine::NavMeshHit hit;
        // The square turns about an axis through the origin, so the origin lies on it at any tilt.
        EXPECT_TRUE(engine::NavMesh::samplePosition({0, 0, 0}, hit, 0.5f, AllAreas)) << "tilt " << c.tilt;
    }
}

TEST(NavMeshSurfaceTest, RebuildReplacesTheMeshAndAgentsAndObstaclesCarryOn) {
    engine::Engine engine;
    auto& surface = navtest::buildSurface({navtest::floor()});
    EXPECT_NEAR(pathLength({-5, 0, -4}, {5, 0, -1}), std::hypot(10.0f, 3.0f), 0.05f);

    auto& walker = engine::createObject("Walker");
    walker.transform().setPosition({-5, 0, -4});
    auto& agent = walker.addComponent<engine::NavMeshAgent>();
    navtest::carvingCrate({-5, 0, 5});
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().obstacleCount(), 1);

    const uint32_t revision = navtest::world().revision();
    // These join the floor already in the surface's list, so the rebuild covers both.
    for (const auto& wall : navtest::wallWithGap()) surface.addSource(wall);
    ASSERT_TRUE(surface.build());
    EXPECT_NE(navtest::world().revision(), revision);
    EXPECT_GT(pathLength({-5, 0, -4}, {5, 0, -1}), 14.0f);
    // The replaced mesh must be gone, not held on to by the agent or the crate.
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 1);

    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({5, 0, -1}));
    engine.tickFrames(2);
    EXPECT_EQ(navtest::world().obstacleCount(), 1);
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::samplePosition({-5, 0, 5}, hit, 2, AllAreas));
    // The crate did not move, so a nearest point over half a metre from its centre shows its hole
    // was cut into the new mesh too.
    EXPECT_GT(glm::distance(hit.position, glm::vec3(-5, 0, 5)), 0.5f);
}

TEST(NavMeshSurfaceTest, LatestSurfaceServesAndTheEarlierOneTakesOverWhenItGoes) {
    engine::Engine engine;
    auto& open = navtest::buildSurface({navtest::floor()}, "Open");
    auto& walled = navtest::buildSurface(navtest::with({navtest::floor()}, navtest::wallWithGap()), "Walled");
    EXPECT_EQ(navtest::world().surface(), &walled);
    EXPECT_GT(pathLength({-5, 0, -4}, {5, 0, -1}), 14.0f);

    walled.setEnabled(false);
    EXPECT_EQ(navtest::world().surface(), &open);
    EXPECT_LT(pathLength({-5, 0, -4}, {5, 0, -1}), 11.0f);
    walled.setEnabled(true);
    EXPECT_GT(pathLength({-5, 0, -4}, {5, 0, -1}), 14.0f);

    engine::destroy(walled.gameObject());
    // destroy() is followed by a tick before the count is checked, whereas destroyImmediate()
    // further down is checked at once.
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 1);
    EXPECT_LT(pathLength({-5, 0, -4}, {5, 0, -1}), 11.0f);

    auto& walker = engine::createObject("Walker");
    walker.transform().setPosition({-5, 0, -4});
    auto& agent = walker.addComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent.setDestination({5, 0, -1}));
    engine.tickFrames(5);

    engine.destroyImmediate(open.gameObject());
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 0);
    EXPECT_FALSE(navtest::world().hasMesh());
    // Negative is pathLength's answer for no path at all.
    EXPECT_LT(pathLength({-5, 0, -4}, {5, 0, -1}), 0.0f);
    EXPECT_FALSE(agent.isOnNavMesh());
    const glm::vec3 held = walker.transform().position();
    engine.tickFrames(5);
    // The agent still had a destination when the last mesh went; without a mesh it must not move
    // its object.
    EXPECT_EQ(walker.transform().position(), held);
}

TEST(NavMeshSurfaceTest, BoundaryEdgesOutlineTheErodedFloor) {
    engine::Engine engine;
    auto& surface = navtest::buildSurface({navtest::floor()});
    std::vector<std::pair<glm::vec3, glm::vec3>> edges;
    surface.boundaryEdges(edges);
    ASSERT_FALSE(edges.empty());
    float total = 0;
    for (const auto& [a, b] : edges) {
        for (const glm::vec3& p : {a, b}) {
            // The 20 x 16 m floor reaches 10 and 8 m from the centre and loses 0.5 m on every
            // side, leaving 9.5 and 7.5. An end point needs to lie on just one of these lines.
            const bool onSide =
                std::abs(std::abs(p.x) - 9.5f) < 0.11f || std::abs(std::abs(p.z) - 7.5f) < 0.11f;
            EXPECT_TRUE(onSide) << p.x << "," << p.z;
        }
        total += glm::distance(a, b);
    }
    // The perimeter is 2 * (19 + 15) = 68 m. Borders between tiles reported as edges would push
    // the sum above it, and a gap in the outline would leave it short.
    EXPECT_NEAR(total, 2 * (19.0f + 15.0f), 0.5f);
}

}  // namespace
