/*
 * Checks that building a navigation mesh from sources and settings seen before reuses the kept
 * result, and that the outcome equals a fresh build. The tests build a level whose marker post
 * sits at a chosen x, then compare boundary edges, polygon counts and path corners, with
 * lastBuildReused telling which way the mesh came about. Kept builds outlive an Engine, so the
 * tests either pick a marker position of their own or clear the cache first. The later tests cover
 * build threads, the order of eviction, and saving to and loading from a file.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshBuildSettings;
using engine::NavMeshBuildSource;
using engine::NavMeshPath;
using engine::NavMeshSurface;
using engine::NavMesh::AllAreas;

// Builds of the same sources and settings are kept per process: these tests use geometry of their own (a
// marker post somewhere no other test puts one) so that what they find kept is only what they built.
namespace {

using Edges = std::vector<std::pair<glm::vec3, glm::vec3>>;

// Stands in for the mesh when two builds are compared. Vector equality makes the order of the
// edges count as well as their positions.
Edges edgesOf(const NavMeshSurface& surface) {
    Edges edges;
    surface.boundaryEdges(edges);
    return edges;
}

// The post goes in last and is not walkable; the change cases below rely on that when they flip
// s.back(), and on s[1] being part of the wall.
std::vector<NavMeshBuildSource> markedLevel(float markerX) {
    auto sources =
        navtest::with(navtest::with({navtest::floor()}, navtest::wallWithGap()), navtest::closedRoom());
    sources.push_back(navtest::box({markerX, 0.5f, 7.13f}, {0.3f, 1, 0.3f}, false));
    return sources;
}

TEST(NavMeshBuildCacheTest, ARepeatBuildMatchesTheFirstAndIsItsOwnMesh) {
    engine::Engine engine;
    const auto sources = markedLevel(8.71f);
    const glm::vec3 from{-8, 0, -6}, to{8, 0, 6};

    auto& first = navtest::buildSurface(sources, "First");
    ASSERT_TRUE(first.hasMesh());
    EXPECT_FALSE(first.lastBuildReused());
    NavMeshPath cold;
    ASSERT_TRUE(engine::NavMesh::calculatePath(from, to, AllAreas, cold));
    // More than two corners means the route bends round something, so comparing it with the copy's
    // route says more than comparing two straight lines would.
    ASSERT_GT(cold.corners.size(), 2u);
    const Edges built = edgesOf(first);

    auto& second = navtest::buildSurface(sources, "Second");
    ASSERT_TRUE(second.hasMesh());
    EXPECT_TRUE(second.lastBuildReused());
    // The newest surface must be the one answering queries, otherwise the path below would be
    // taken from the first mesh again.
    ASSERT_EQ(navtest::world().surface(), &second);
    EXPECT_EQ(second.tileCount(), first.tileCount());
    EXPECT_EQ(second.polygonCount(), first.polygonCount());
    EXPECT_EQ(edgesOf(second), built);
    NavMeshPath copied;
    ASSERT_TRUE(engine::NavMesh::calculatePath(from, to, AllAreas, copied));
    EXPECT_EQ(copied.corners, cold.corners);
    EXPECT_EQ(copied.status, cold.status);
    // Two live meshes show that reuse gives the second surface a mesh of its own instead of
    // sharing the first one.
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 2);

    // A hole cut into the serving copy leaves the first one as it was built, and the other way round.
    navtest::carvingCrate({-5, 0, -4});
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().obstacleCount(), 1);
    EXPECT_GT(edgesOf(second).size(), built.size());
    EXPECT_EQ(edgesOf(first), built);

    // Disabling the second surface hands serving back to the first. The crate's hole moves with
    // it: the first gains edges, and the second returns to exactly what was built.
    second.setEnabled(false);
    engine.tickFrames(2);
    ASSERT_EQ(navtest::world().surface(), &first);
    EXPECT_GT(edgesOf(first).size(), built.size());
    EXPECT_EQ(edgesOf(second), built);

    engine.loadScene("Next", nullptr);
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 0);
}

TEST(NavMeshBuildCacheTest, AnyChangeOfSourcesOrSettingsBuildsAfresh) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*change)(std::vector<NavMeshBuildSource>&, NavMeshBuildSettings&);
    };
    const Case cases[] = {
        {"a wall moved by a centimetre",
         [](std::vector<NavMeshBuildSource>& s, NavMeshBuildSettings&) {
             s[1].transform = glm::translate(s[1].transform, {0.01f, 0, 0});
         }},
        {"the marker post made walkable",
         [](std::vector<NavMeshBuildSource>& s, NavMeshBuildSettings&) { s.back().walkable = true; }},
        {"one more source",
         [](std::vector<NavMeshBuildSource>& s, NavMeshBuildSettings&) {
             s.push_back(navtest::box({-7, 0.1f, 5}, {2, 0.2f, 2}));
         }},
        {"a smaller agent radius", [](std::vector<NavMeshBuildSource>&,
                                      NavMeshBuildSettings& settings) { settings.agentRadius = 0.3f; }},
        {"more obstacles", [](std::vector<NavMeshBuildSource>&,
                              NavMeshBuildSettings& settings) { settings.maxObstacles = 300; }},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        auto& surface = engine::createObject("Level").addComponent<NavMeshSurface>();
        auto sources = markedLevel(8.37f);
        const auto buildWith = [&surface](const std::vector<NavMeshBuildSource>& s,
                                          const NavMeshBuildSettings& settings) {
            surface.clearSources();
            for (const auto& source : s) surface.addSource(source);
            surface.settings() = settings;
            return surface.build();
        };
        NavMeshBuildSettings settings;
        // Reuse is not checked on this first build: from the second case on, the unchanged level
        // may still be kept from the case before, even though the engine is new.
        ASSERT_TRUE(buildWith(sources, settings)) << c.what;
        ASSERT_TRUE(buildWith(sources, settings)) << c.what;
        EXPECT_TRUE(surface.lastBuildReused()) << c.what;

        c.change(sources, settings);
        ASSERT_TRUE(buildWith(sources, settings)) << c.what;
        EXPECT_FALSE(surface.lastBuildReused()) << c.what;
        // The changed input is kept in its turn, so repeating it must be a reuse.
        ASSERT_TRUE(buildWith(sources, settings)) << c.what;
        EXPECT_TRUE(surface.lastBuildReused()) << c.what;
    }
}

// A first build rasterises its tiles on several threads: the mesh is the one a single thread makes.
TEST(NavMeshBuildThreadsTest, TilesRasterisedOnManyThreadsMakeTheSameMesh) {
    struct Built {
        Edges edges;
        int polygons = 0;
        std::vector<glm::vec3> corners;
    };
    // Clearing the cache first forces real rasterising at each thread count; otherwise later calls
    // would just get the first result back. The checks inside are EXPECT because ASSERT returns
    // without a value, which a lambda returning Built cannot do.
    const auto buildOn = [](int threads) {
        engine::nav::clearBuildCache();
        engine::nav::setBuildThreads(threads);
        engine::Engine engine;
        auto& surface = navtest::buildSurface(markedLevel(-8.43f));
        Built built;
        EXPECT_TRUE(surface.hasMesh()) << threads;
        EXPECT_FALSE(surface.lastBuildReused()) << threads;
        built.edges = edgesOf(surface);
        built.polygons = surface.polygonCount();
        NavMeshPath path;
        EXPECT_TRUE(engine::NavMesh::calculatePath({-8, 0, -6}, {8, 0, 6}, AllAreas, path)) << threads;
        built.corners = path.corners;
        return built;
    };
    const Built one = buildOn(1);
    for (int threads : {2, 5, 16}) {
        const Built many = buildOn(threads);
        EXPECT_EQ(many.polygons, one.polygons) << threads;
        EXPECT_EQ(many.edges, one.edges) << threads;
        EXPECT_EQ(many.corners, one.corners) << threads;
    }
    // The thread count is not tied to an Engine, so the loop's last value of 16 would otherwise
    // carry over into later tests.
    engine::nav::setBuildThreads(0);
}

// Levels 0 to 11 put the post at x from -9.0 to -3.5 and are all new. Using level 0 again makes
// level 1 the oldest, so adding level 12 pushes out level 1, while 0 and 11 are still found.
TEST(NavMeshBuildCacheTest, TheLeastRecentlyUsedBuildMakesRoomFirst) {
    engine::Engine engine;
    auto& surface = engine::createObject("Level").addComponent<NavMeshSurface>();
    const auto build = [&surface](int level) {
        surface.clearSources();
        for (const auto& s : markedLevel(-9.0f + 0.5f * static_cast<float>(level))) surface.addSource(s);
        EXPECT_TRUE(surface.build()) << level;
        return surface.lastBuildReused();
    };
    for (int level = 0; level < 12; ++level) EXPECT_FALSE(build(level)) << level;
    EXPECT_TRUE(build(0));
    EXPECT_FALSE(build(12));  // one has to go: not the one just used
    EXPECT_TRUE(build(0));
    EXPECT_TRUE(build(11));
    EXPECT_FALSE(build(1));
    // All these builds went through one surface, each replacing its mesh, so only one is alive.
    EXPECT_EQ(engine::NavMeshWorld::liveMeshCount(), 1);
}

// The builds a process kept, written to a file and kept again by the next process (the game's baked meshes).
class NavMeshBuildCacheFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("hideaway-navbake-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // bake expects its build to be new and to be the only one in the file, so nothing kept by
        // earlier tests may remain.
        engine::nav::clearBuildCache();
    }
    void TearDown() override {
        engine::nav::clearBuildCache();
        std::filesystem::remove_all(folder);
    }

    // A file holding the one build of the marked level, and the edges that build gave.
    Edges bake(const std::filesystem::path& file) {
        engine::Engine engine;
        auto& surface = navtest::buildSurface(markedLevel(-7.77f));
        EXPECT_FALSE(surface.lastBuildReused());
        std::string error;
        EXPECT_TRUE(engine::nav::saveBuildCache(file, error)) << error;
        // Emptied only after saving, so that a later reuse can come from nothing but the file. The
        // surface has its own mesh, so its edges can still be read below.
        engine::nav::clearBuildCache();
        return edgesOf(surface);
    }

    std::filesystem::path folder;
};

TEST_F(NavMeshBuildCacheFileTest, ABakedBuildServesTheNextProcessAsItsOwnBuildWould) {
    const std::filesystem::path file = folder / "navigation.bake";
    const Edges built = bake(file);
    ASSERT_FALSE(built.empty());

    std::string error;
    // The result is the number of builds taken from the file, here the single one that bake wrote.
    EXPECT_EQ(engine::nav::loadBuildCache(file, error), 1);
    EXPECT_EQ(error, "");
    engine::Engine engine;
    auto& surface = navtest::buildSurface(markedLevel(-7.77f));
    ASSERT_TRUE(surface.hasMesh());
    EXPECT_TRUE(surface.lastBuildReused());
    EXPECT_EQ(edgesOf(surface), built);
    NavMeshPath path;
    EXPECT_TRUE(engine::NavMesh::calculatePath({-8, 0, -6}, {8, 0, 6}, AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);

    // Other geometry is not served by it.
    auto& other = navtest::buildSurface(markedLevel(-7.27f), "Other");
    EXPECT_FALSE(other.lastBuildReused());
}

TEST_F(NavMeshBuildCacheFileTest, AFileThatIsNotAWholeBakeKeepsNothing) {
    const std::filesystem::path good = folder / "good.bake";
    bake(good);
    std::ifstream in(good, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Makes sure there is a real bake to damage, and that the byte positions altered below exist.
    ASSERT_GT(bytes.size(), 1000u);

    struct Case {
        const char* what;
        std::string content;
    };
    std::string flipped = bytes;
    // Flipping one bit leaves the length unchanged, so this damage cannot be noticed from the
    // file's size.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x10);
    std::string otherLayout = bytes;
    otherLayout[9] = static_cast<char>(otherLayout[9] ^ 0x01);
    const Case cases[] = {
        {"an empty file", ""},
        {"a text file", "{\"levels\": []}\n"},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"one byte too many", bytes + "x"},
        {"a byte changed", flipped},
        {"baked for another layout", otherLayout},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / "bad.bake";
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before it is loaded.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        std::string error;
        EXPECT_EQ(engine::nav::loadBuildCache(file, error), 0) << c.what;
        EXPECT_NE(error, "") << c.what;
        engine::Engine engine;
        auto& surface = navtest::buildSurface(markedLevel(-7.77f));
        EXPECT_TRUE(surface.hasMesh()) << c.what;
        // A refused file must leave nothing behind in the cache, so the same level has to be built
        // anew.
        EXPECT_FALSE(surface.lastBuildReused()) << c.what;
        // The build just made was kept as well; left there, it would make the next case report a
        // reuse.
        engine::nav::clearBuildCache();
    }
    std::string error;
    EXPECT_EQ(engine::nav::loadBuildCache(folder / "missing.bake", error), 0);
    EXPECT_NE(error, "");
}

}  // namespace
