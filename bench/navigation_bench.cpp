// Navmesh build time and path query cost. Each level is a list of build sources; registerLevel() adds the
// build, query and carving benchmarks for one, so real levels can join the synthetic flat later.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/NavMeshQueryBaseline.h"
#include "bench/support/PathQueryTiming.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildControl.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/NavigationAllocator.h"

namespace {

using engine::NavMeshBuildSource;

// Measures the navmesh on levels described as plain data: how long builds take, how path queries
// compare with bare Detour, and what a frame costs with walking agents and a carving obstacle.
// main makes one synthetic level, and registerLevel() gives each benchmark a share of a common
// copy. All but the two build benchmarks work on a LevelScene, which builds the surface and draws
// 1,000 point pairs from a fixed seed; if that build fails they report an error and stop. Thread
// count and navigation allocator are settings outside the scene, so the benchmarks that change
// them set them back at the end.
struct BenchLevel {
    std::string name;
    std::vector<NavMeshBuildSource> sources;
    engine::NavMeshBuildSettings settings;
};

NavMeshBuildSource box(glm::vec3 center, glm::vec3 size, bool walkable, float yawDegrees = 0.0f) {
    NavMeshBuildSource s;
    // Turns the box about its own centre and then moves it there. In the opposite order the turn
    // would swing it around the world's origin.
    s.transform = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(yawDegrees), {0, 1, 0});
    s.size = size;
    s.walkable = walkable;
    return s;
}

// A wall from a to b on the floor plane (x, z), leaving out the door spans given as distances along it.
void addWall(std::vector<NavMeshBuildSource>& out, glm::vec2 a, glm::vec2 b,
             std::vector<std::pair<float, float>> doors = {}) {
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    // The two ends must differ, because a wall of zero length would divide by zero here.
    const glm::vec2 dir = d / length;
    // The angle is measured from +z, since the box below is long along its own z axis. A wall
    // running along +x has dir = (1, 0), which gives 90 degrees and turns the box's z axis onto x.
    const float yaw = glm::degrees(std::atan2(dir.x, dir.y));
    float at = 0.0f;
    // An empty door at the far end makes the loop emit the last stretch too. A wall 16 long with a
    // door from 7.0 to 8.4 becomes the pieces 0 to 7 and 8.4 to 16.
    doors.emplace_back(length, length);
    for (const auto& [from, to] : doors) {
        // A door that starts where the last one ended, or at the wall's very beginning, leaves no
        // piece in between. Doors must be given in ascending order, because each one simply moves
        // the position to its own end.
        if (from > at) {
            const glm::vec2 mid = a + dir * ((at + from) * 0.5f);
            // Each piece is 0.1 longer at both ends than its span, half the wall's thickness, so
            // walls that meet close the corner. It also narrows the doors: a span of 1.4 leaves
            // 1.2 open. At height 2.6, a centre of 1.3 stands the wall on the floor.
            out.push_back(box({mid.x, 1.3f, mid.y}, {0.2f, 2.6f, from - at + 0.2f}, false, yaw));
        }
        at = to;
    }
}

// A 20 x 16 m flat: five rooms joined by 1.4 m doors, and 40 pieces of furniture kept clear of the doors.
BenchLevel syntheticFlat() {
    BenchLevel level{"SyntheticFlat", {}, {}};
    auto& s = level.sources;
    s.push_back(box({0, -0.05f, 0}, {20, 0.1f, 16}, true));
    addWall(s, {-10, -8}, {10, -8});
    addWall(s, {-10, 8}, {10, 8});
    addWall(s, {-10, -8}, {-10, 8});
    addWall(s, {10, -8}, {10, 8});
    addWall(s, {-3, -8}, {-3, 8}, {{3.0f, 4.4f}, {11.0f, 12.4f}});
    addWall(s, {4, -8}, {4, 8}, {{7.0f, 8.4f}});
    addWall(s, {-10, 0}, {-3, 0}, {{3.0f, 4.4f}});
    addWall(s, {4, 2}, {10, 2}, {{2.0f, 3.4f}});

    // Door centres on the floor plane, to be kept in step with the spans passed to addWall()
    // above. The wall from z = -8 with a door from 3.0 to 4.4 has its centre at -8 + 3.7 = -4.3.
    const std::vector<glm::vec2> doors = {{-3, -4.3f}, {-3, 3.7f}, {4, -0.3f}, {-6.3f, 0}, {6.7f, 2}};
    // The fixed seed lays out the same furniture in every run of a build. Another standard library
    // may turn the same seed into other values, as the distributions aren't specified exactly.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-9.2f, 9.2f), z(-7.2f, 7.2f), side(0.4f, 1.6f), tall(0.45f, 1.0f);
    std::uniform_int_distribution<int> turn(0, 5);
    int placed = 0;
    // Draws pieces until 40 have passed the tests. Pieces aren't tested against each other, so
    // they may overlap.
    while (placed < 40) {
        const glm::vec2 p{x(rng), z(rng)};
        const glm::vec3 size{side(rng), tall(rng), side(rng)};
        // Covers the piece at whatever angle it is turned: half the diagonal of a square is about
        // 0.71 of its side. A piece of 1.6 x 1.6 gets a reach of 1.2, while its corner lies 1.13
        // from the centre.
        const float reach = std::max(size.x, size.z) * 0.75f;
        bool clear = true;
        // The largest reach, 1.2, keeps a piece's centre more than 2.4 away from every door.
        for (const glm::vec2& door : doors) clear = clear && glm::distance(p, door) > reach + 1.2f;
        for (float wallX : {-3.0f, 4.0f}) clear = clear && std::abs(p.x - wallX) > reach + 0.2f;
        // The two cross walls exist only on one side of the flat each, so the distance to them is
        // tested only there. The y of p is the world's z.
        if (p.x < -3) clear = clear && std::abs(p.y) > reach + 0.2f;
        if (p.x > 4) clear = clear && std::abs(p.y - 2) > reach + 0.2f;
        if (!clear) continue;
        // Half the height as the centre puts the piece on the floor. The turn is one of six steps,
        // from 0 to 75 degrees.
        s.push_back(box({p.x, size.y * 0.5f, p.y}, size, false, 15.0f * static_cast<float>(turn(rng))));
        ++placed;
    }
    return level;
}

// A scene with the level's surface built, and point pairs on its mesh.
struct LevelScene {
    explicit LevelScene(const BenchLevel& level) {
        engine::Debug::setStderrEnabled(false);
        surface = &engine.createObject(level.name).addComponent<engine::NavMeshSurface>();
        // Settings and sources have to be in place before build() below reads them.
        surface->settings() = level.settings;
        for (const auto& source : level.sources) surface->addSource(source);
        built = surface->build();
        engine::Debug::setStderrEnabled(true);
        // Leaves the pairs empty, so users of the scene must look at built before they index into
        // them.
        if (!built) return;

        // Starts with the limits inverted, so that the first edge replaces both.
        glm::vec3 lo{1e9f}, hi{-1e9f};
        for (const auto& [a, b] : outline()) {
            lo = glm::min(lo, glm::min(a, b));
            hi = glm::max(hi, glm::max(a, b));
        }
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(lo.x, hi.x), z(lo.z, hi.z);
        std::vector<glm::vec3> points;
        // Draws over the rectangle around the mesh at the height of its lowest edge and keeps what
        // has mesh within 0.5. The loop has no limit on attempts, so it suits levels whose mesh
        // fills a fair part of that rectangle at about that height.
        while (points.size() < 400) {
            engine::NavMeshHit hit;
            if (engine::NavMesh::samplePosition({x(rng), lo.y, z(rng)}, hit, 0.5f, engine::NavMesh::AllAreas))
                points.push_back(hit.position);
        }
        // This distribution includes its upper bound, hence the minus one.
        std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
        for (int i = 0; i < 1000; ++i) pairs.emplace_back(points[pick(rng)], points[pick(rng)]);
    }

    std::vector<std::pair<glm::vec3, glm::vec3>> outline() const {
        std::vector<std::pair<glm::vec3, glm::vec3>> edges;
        surface->boundaryEdges(edges);
        return edges;
    }

    // The first member, so it is destroyed last; the surface pointer refers to a component in its
    // scene.
    engine::Engine engine;
    engine::NavMeshSurface* surface = nullptr;
    bool built = false;
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
};

void buildBenchmark(benchmark::State& state, const BenchLevel& level) {
    engine::Engine engine;
    auto& surface = engine.createObject(level.name).addComponent<engine::NavMeshSurface>();
    surface.settings() = level.settings;
    for (const auto& source : level.sources) surface.addSource(source);
    double ms = 0;
    for (auto _ : state) {
        // Builds the same surface again in each iteration and leaves the build cache alone, unlike
        // coldBuildBenchmark().
        if (!surface.build()) {
            state.SkipWithError("build failed");
            return;
        }
        ms += surface.lastBuildMilliseconds();
    }
    state.counters["build_ms"] = ms / static_cast<double>(state.iterations());
    state.counters["tiles"] = surface.tileCount();
    state.counters["polygons"] = surface.polygonCount();
    state.counters["sources"] = static_cast<double>(level.sources.size());
}

// A level's first build in the process, on range(0) threads (0: as many as the machine gives).
void coldBuildBenchmark(benchmark::State& state, const BenchLevel& level) {
    engine::Engine engine;
    auto& surface = engine.createObject(level.name).addComponent<engine::NavMeshSurface>();
    surface.settings() = level.settings;
    for (const auto& source : level.sources) surface.addSource(source);
    // Holds beyond this benchmark, so it is set back to 0 after the loop.
    engine::nav::setBuildThreads(static_cast<int>(state.range(0)));
    double ms = 0;
    for (auto _ : state) {
        // Without this, later iterations could be answered from an earlier build.
        // lastBuildReused() checks that none was.
        engine::nav::clearBuildCache();
        if (!surface.build() || surface.lastBuildReused()) {
            state.SkipWithError("build failed or was not a first build");
            // Leaves the loop but not the function, so that the thread count below is still
            // restored.
            break;
        }
        ms += surface.lastBuildMilliseconds();
    }
    engine::nav::setBuildThreads(0);
    // At least 1, so a failure in the very first iteration doesn't divide by zero.
    state.counters["build_ms"] = ms / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void calculatePathBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    if (!scene.built) {
        state.SkipWithError("build failed");
        return;
    }
    // One path object serves all the queries, as with a caller that keeps its path between
    // requests.
    engine::NavMeshPath path;
    for (auto _ : state) {
        for (const auto& [a, b] : scene.pairs) {
            engine::NavMesh::calculatePath(a, b, engine::NavMesh::AllAreas, path);
            benchmark::DoNotOptimize(path.corners.data());
        }
    }
    // One iteration is 1,000 queries, so the time shown is for all of them, while the items rate
    // is per query.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.pairs.size()));
}

void bareDetourBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    bench::NavMeshQueryBaseline bare(scene.engine.activeScene().module<engine::NavMeshWorld>());
    if (!scene.built || !bare.valid()) {
        state.SkipWithError("build failed");
        return;
    }
    for (auto _ : state) {
        // Returns the number of corners, the figure that ratioBenchmark() compares; here it only
        // has to count as used.
        for (const auto& [a, b] : scene.pairs) benchmark::DoNotOptimize(bare.findPath(a, b));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.pairs.size()));
}

// Every pair asked twice in a row, as an agent told twice in one frame where to go is: the repeat is answered
// from the kept plan, so against calculatePath above this costs the one search per pair and little more.
void askedTwiceBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    if (!scene.built) {
        state.SkipWithError("build failed");
        return;
    }
    const auto& world = scene.engine.activeScene().module<engine::NavMeshWorld>();
    // The counter runs on for as long as the world does, and building the scene may already have
    // moved it, so only the growth from here on is reported.
    const uint64_t recalledBefore = world.counters().pathsRecalled;
    engine::NavMeshPath path;
    for (auto _ : state) {
        for (const auto& [a, b] : scene.pairs) {
            for (int ask = 0; ask < 2; ++ask) {
                engine::NavMesh::calculatePath(a, b, engine::NavMesh::AllAreas, path);
                benchmark::DoNotOptimize(path.corners.data());
            }
        }
    }
    // Counts pairs, not calls, so the rate can be set against that of calculatePath, which asks
    // each pair once.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.pairs.size()));
    // A value of 1 means that, on average, one of the two requests for a pair was answered from a
    // kept plan.
    state.counters["recalled_per_pair"] =
        static_cast<double>(world.counters().pathsRecalled - recalledBefore) /
        static_cast<double>(state.iterations() * static_cast<int64_t>(scene.pairs.size()));
}

// Both loops in every iteration, alternating which goes first, so the ratio is measured under the same
// conditions; also checks that both found the same corners.
void ratioBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    bench::NavMeshQueryBaseline bare(scene.engine.activeScene().module<engine::NavMeshWorld>());
    if (!scene.built || !bare.valid()) {
        state.SkipWithError("build failed");
        return;
    }
    engine::NavMeshPath path;
    int64_t mismatches = 0, partial = 0;
    bench::TimePathQueries(state, scene.pairs, bare, path);
    // A separate pass after the timing, so the comparison doesn't weigh on the ratio.
    for (const auto& [a, b] : scene.pairs) {
        engine::NavMesh::calculatePath(a, b, engine::NavMesh::AllAreas, path);
        if (path.status == engine::NavMeshPathStatus::PathPartial) {
            ++partial;
            // Partial paths are counted on their own and left out of the comparison.
            continue;
        }
        // Compares how many corners the two paths have, not where they lie.
        if (static_cast<int>(path.corners.size()) != bare.findPath(a, b)) ++mismatches;
    }
    state.counters["corner_mismatches"] = static_cast<double>(mismatches);
    state.counters["partial_paths"] = static_cast<double>(partial);
}

// One box obstacle carving while it moves across the level: a frame of the world with a re-carve.
void movingCarveBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    if (!scene.built) {
        state.SkipWithError("build failed");
        return;
    }
    auto& go = scene.engine.createObject("Crate");
    auto& obstacle = go.addComponent<engine::NavMeshObstacle>();
    obstacle.setSize({0.8f, 0.8f, 0.8f});
    obstacle.setCarving(true);
    // Carving has to go on while the obstacle moves, since this benchmark moves it before every
    // step.
    obstacle.setCarveOnlyStationary(false);
    auto& world = scene.engine.activeScene().module<engine::NavMeshWorld>();
    size_t at = 0;
    for (auto _ : state) {
        // Jumps to the start of another pair each time and begins again after 1,000, so the hole
        // has to be cut in a new place.
        go.transform().setPosition(scene.pairs[at++ % scene.pairs.size()].first);
        // Steps the navigation world alone, so the rest of an engine tick isn't in the measured
        // time.
        world.advance(1.0f / 60.0f);
    }
}

// Six agents walking between random points: one frame of agent movement.
void agentsBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    if (!scene.built) {
        state.SkipWithError("build failed");
        return;
    }
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        auto& go = scene.engine.createObject("Walker");
        // The walker is put on a mesh point before it gets its agent, so the agent begins there.
        go.transform().setPosition(scene.pairs[static_cast<size_t>(i)].first);
        agents.push_back(&go.addComponent<engine::NavMeshAgent>());
    }
    auto& world = scene.engine.activeScene().module<engine::NavMeshWorld>();
    // The first six pairs gave the starting places, so destinations begin with the seventh.
    size_t next = 6;
    for (auto _ : state) {
        for (engine::NavMeshAgent* agent : agents) {
            // Hands out the next destination as soon as a walker has all but arrived, which keeps
            // the walkers busy through the whole run.
            if (agent->remainingDistance() <= agent->stoppingDistance() + 0.01f)
                agent->setDestination(scene.pairs[next++ % scene.pairs.size()].second);
        }
        world.advance(1.0f / 60.0f);
    }
}

// The hide stage's hot case: five walkers crossing the level while the player's prop, carving as it moves,
// walks back and forth through it at prop speed, so its hole is cut again every frame or two. With range(0)
// set, one walker a frame is also pushed a few centimetres sideways, the way contacts with other bodies shove
// props. Counts heap allocations at the C allocator and, separately, the ones Detour asks for (tile
// rebuilds, query nodes) with its pool bypassed, so the second figure shows its traffic, the first what
// reaches the heap besides.
void walkersAroundMovingPropBenchmark(benchmark::State& state, const BenchLevel& level) {
    LevelScene scene(level);
    if (!scene.built) {
        state.SkipWithError("build failed");
        return;
    }
    // Static because the functions below are passed as plain function pointers and can't capture.
    // It keeps its value from one run to the next, so only differences are reported.
    static std::atomic<long long> detourAllocs{0};
    engine::setNavigationAllocator(
        [](size_t size) {
            ++detourAllocs;
            // malloc(0) may return null, which would look like a failed allocation, so an empty
            // request gets one byte.
            return std::malloc(size ? size : 1);
        },
        [](void* p) { std::free(p); });
    const bool nudged = state.range(0) != 0;
    auto& prop = scene.engine.createObject("Grain Sack");
    auto& obstacle = prop.addComponent<engine::NavMeshObstacle>();
    obstacle.setSize({0.6f, 0.8f, 0.6f});
    // Half the height, so the box stands on the ground at the prop's position.
    obstacle.setCenter({0.0f, 0.4f, 0.0f});
    obstacle.setCarving(true);
    obstacle.setCarveOnlyStationary(false);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        auto& go = scene.engine.createObject("Walker");
        go.transform().setPosition(scene.pairs[static_cast<size_t>(i)].first);
        agents.push_back(&go.addComponent<engine::NavMeshAgent>());
    }
    auto& world = scene.engine.activeScene().module<engine::NavMeshWorld>();
    constexpr float dt = 1.0f / 60.0f;
    constexpr float propSpeed = 4.5f;
    size_t next = 5;
    float along = 0.0f;
    long long frame = 0;
    // One frame, used for both the warm-up and the measurement: destinations first, then the
    // prop's move and the nudge, and the navigation world last, so that it sees all of them in the
    // same step.
    const auto step = [&] {
        for (engine::NavMeshAgent* agent : agents) {
            if (agent->remainingDistance() <= agent->stoppingDistance() + 0.01f)
                agent->setDestination(scene.pairs[next++ % scene.pairs.size()].second);
        }
        // Back and forth along z = -4 between x = -8 and x = 8.
        along = std::fmod(along + propSpeed * dt, 32.0f);
        // One round trip is 32 long: the first half leads from -8 up to 8, the second back again.
        // At along = 4 the prop is at x = -4, at along = 20 it is at x = 4. With 4.5 per second a
        // round trip takes about 7 seconds.
        const float x = along < 16.0f ? -8.0f + along : 24.0f - along;
        prop.transform().setPosition({x, 0.0f, -4.0f});
        if (nudged) {
            engine::Transform& t = agents[static_cast<size_t>(frame % 5)]->transform();
            // The direction changes after each round of five frames: frames 0 to 4 push every
            // walker once one way, frames 5 to 9 push each back. The shoves cancel out instead of
            // driving the walkers off.
            const float side = (frame / 5) % 2 == 0 ? 0.03f : -0.03f;
            t.setPosition(t.position() + glm::vec3(side, 0.0f, side * 0.5f));
        }
        world.advance(dt);
        ++frame;
    };
    // Two simulated seconds to get everyone walking and the hole moving before the counts are
    // taken.
    for (int i = 0; i < 120; ++i) step();
    const long long allocsBefore = bench::allocationCount();
    const long long detourBefore = detourAllocs;
    const long long framesBefore = frame;
    // A copy, because the counters go on changing; the reference taken after the loop reads the
    // new values.
    const engine::NavMeshWorld::Counters countersBefore = world.counters();
    for (auto _ : state) step();
    const auto frames = static_cast<double>(frame - framesBefore);
    const engine::NavMeshWorld::Counters& counters = world.counters();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - allocsBefore) / frames;
    state.counters["detour_allocs_per_frame"] = static_cast<double>(detourAllocs - detourBefore) / frames;
    state.counters["replans_per_frame"] =
        static_cast<double>(counters.replans - countersBefore.replans) / frames;
    state.counters["placements_per_frame"] =
        static_cast<double>(counters.placements - countersBefore.placements) / frames;
    state.counters["tile_steps_per_frame"] =
        static_cast<double>(counters.tileSteps - countersBefore.tileSteps) / frames;
    // Takes the counting functions out again, so the benchmarks that follow don't run through
    // them. The early return above comes before they are installed and needs no such step.
    engine::setNavigationAllocator(nullptr, nullptr);
}

void registerLevel(const BenchLevel& level) {
    // The benchmarks run after this function has returned, and main passes a temporary, so each
    // lambda shares ownership of this copy.
    const auto shared = std::make_shared<BenchLevel>(level);
    const std::string& n = level.name;
    benchmark::RegisterBenchmark(("NavMeshBuild/" + n).c_str(), [shared](benchmark::State& s) {
        buildBenchmark(s, *shared);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("NavMeshFirstBuild/" + n).c_str(),
                                 [shared](benchmark::State& s) { coldBuildBenchmark(s, *shared); })
        ->Arg(1)
        ->Arg(0)
        ->ArgName("threads")
        ->Unit(benchmark::kMillisecond);
    // The 1000 in these names is the number of pairs a LevelScene draws. The askedTwice variant
    // makes two calls for each, so 2,000 per iteration.
    benchmark::RegisterBenchmark(("PathQueries1000/calculatePath/" + n).c_str(), [shared](
                                                                                     benchmark::State& s) {
        calculatePathBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PathQueries1000/askedTwice/" + n).c_str(), [shared](benchmark::State& s) {
        askedTwiceBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PathQueries1000/bareDetour/" + n).c_str(), [shared](benchmark::State& s) {
        bareDetourBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PathQueries1000/ratio/" + n).c_str(), [shared](benchmark::State& s) {
        ratioBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CarveMovingObstacle/" + n).c_str(), [shared](benchmark::State& s) {
        movingCarveBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("SixAgentsFrame/" + n).c_str(), [shared](benchmark::State& s) {
        agentsBenchmark(s, *shared);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(
        ("WalkersAroundMovingProp/" + n).c_str(),
        [shared](benchmark::State& s) { walkersAroundMovingPropBenchmark(s, *shared); })
        ->Arg(0)
        ->Arg(1)
        ->ArgName("nudged")
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    // Levels have to be registered before the run starts. A further level needs only another call
    // here, with a name of its own to tell its results apart.
    registerLevel(syntheticFlat());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
