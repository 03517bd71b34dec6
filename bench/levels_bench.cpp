// Per level: the whole level build, its navmesh build, 1,000 path queries between random area points as the
// ratio of NavMesh::calculatePath to bare Detour, and a bot's random-point request. Runs on the shipped
// levels, or on the test fixtures while assets/levels is empty.

#include <benchmark/benchmark.h>

#include "bench/support/PathQueryTiming.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/NavMeshQueryBaseline.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelData.h"
#include "game/levels/PropCatalogue.h"

namespace {

using hideaway::LevelData;
using hideaway::PropCatalogue;

// Measures, for each level found on disk, what it costs to build it, rebuild its navmesh, answer
// path queries and draw a random point. The content is loaded once, and main registers four
// benchmarks per level that share it and pick their level by index. LevelBuildBenchmark builds the
// level anew in every iteration, while the other three build it once through BuiltLevel and time
// work on the result. Where a level lacks the surface, mesh, points or areas one of those three
// needs, it reports an error for that level instead of a time.
struct Content {
    PropCatalogue catalogue;
    std::vector<LevelData> levels;
};

// Tries the shipped assets first and the test fixtures second, and stops at the first directory
// that yields a level. The catalogue is loaded again for each directory, so it comes from the same
// place as the levels. If neither has any, the list stays empty and main registers nothing.
Content LoadContent() {
    const std::filesystem::path source(HIDEAWAY_SOURCE_DIR);
    engine::Debug::setStderrEnabled(false);
    Content content;
    for (const auto& dir : {source / "assets", source / "tests/game/levels/fixtures/assets"}) {
        std::vector<std::string> problems;
        content.catalogue = PropCatalogue::Load(dir / "props.json", problems);
        hideaway::LevelLibrary library = hideaway::LevelLibrary::Load(dir, content.catalogue);
        content.levels = std::move(library.levels);
        // This level is optional and held apart from the library's list, so it is added at the end
        // and measured like the others.
        if (library.tails) content.levels.push_back(std::move(*library.tails));
        if (!content.levels.empty()) break;
    }
    engine::Debug::setStderrEnabled(true);
    return content;
}

// A level built in its own engine, with 1,000 pairs of mesh points drawn the way bots draw destinations.
struct BuiltLevel {
    BuiltLevel(const LevelData& data, const PropCatalogue& catalogue) {
        engine::Debug::setStderrEnabled(false);
        root = &hideaway::LevelBuilder::Build(data, catalogue);
        engine::Debug::setStderrEnabled(true);
        level = root->getComponent<hideaway::Level>();
        surface = root->getComponent<engine::NavMeshSurface>();
        // Returning here leaves the pairs empty, which ready() reports as false.
        if (!surface || !surface->hasMesh()) return;
        engine::Random::initState(17);
        std::vector<glm::vec3> points;
        // Stops at 200 points or after 4,000 draws, whichever comes first, so a level where few
        // draws land near the mesh ends up with fewer points instead of looping on.
        for (int attempt = 0; attempt < 4000 && points.size() < 200; ++attempt) {
            // Without areas the point is drawn from the level's bounds. These are two-dimensional,
            // so their y is the world's z.
            const glm::vec3 wanted =
                level->PolyLocations().empty()
                    ? glm::vec3(engine::Random::range(data.boundsMin.x, data.boundsMax.x), 0.0f,
                                engine::Random::range(data.boundsMin.y, data.boundsMax.y))
                    : level->PickRandomPoint();
            engine::NavMeshHit hit;
            // Draws with no mesh within 0.5 are dropped; for the others the point found on the
            // mesh is kept, not the one drawn.
            if (engine::NavMesh::samplePosition(wanted, hit, 0.5f, engine::NavMesh::AllAreas)) {
                points.push_back(hit.position);
            }
        }
        if (points.size() < 2) return;
        for (int i = 0; i < 1000; ++i) {
            // Relies on the integer range() leaving out its upper bound: with 200 points the
            // highest index is 199. Both ends of a pair may turn out to be the same point.
            pairs.emplace_back(
                points[static_cast<size_t>(engine::Random::range(0, static_cast<int>(points.size())))],
                points[static_cast<size_t>(engine::Random::range(0, static_cast<int>(points.size())))]);
        }
    }

    bool ready() const { return level && !pairs.empty(); }

    // Constructed before the constructor's body runs, which matters because LevelBuilder::Build()
    // is given no engine. As the first member it is also destroyed last, and it outlives the
    // pointers below into its scene.
    engine::Engine engine;
    engine::GameObject* root = nullptr;
    hideaway::Level* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
};

void LevelBuildBenchmark(benchmark::State& state, const LevelData& data, const PropCatalogue& catalogue) {
    engine::Engine engine;
    engine::Debug::setStderrEnabled(false);
    double navMs = 0;
    for (auto _ : state) {
        // The timed part is the whole loadScene() call, not just the builder. The navmesh share
        // comes from the surface's own timer and is averaged separately.
        engine.loadScene("Bench", [&](engine::Scene&) {
            auto& root = hideaway::LevelBuilder::Build(data, catalogue);
            navMs += root.getComponent<engine::NavMeshSurface>()->lastBuildMilliseconds();
        });
    }
    engine::Debug::setStderrEnabled(true);
    state.counters["navmesh_ms"] = navMs / static_cast<double>(state.iterations());
    state.counters["objects"] = engine.objectCount();
}

void NavMeshBuildBenchmark(benchmark::State& state, const LevelData& data, const PropCatalogue& catalogue) {
    BuiltLevel built(data, catalogue);
    if (!built.surface) {
        state.SkipWithError("no surface");
        return;
    }
    double ms = 0;
    for (auto _ : state) {
        if (!built.surface->build()) {
            state.SkipWithError("build failed");
            // SkipWithError() doesn't end a range-based loop by itself, so the function has to
            // return.
            return;
        }
        // Adds up the surface's own build time, reported as an average beside the time the
        // benchmark library takes around the call.
        ms += built.surface->lastBuildMilliseconds();
    }
    state.counters["build_ms"] = ms / static_cast<double>(state.iterations());
    state.counters["polygons"] = built.surface->polygonCount();
    state.counters["tiles"] = built.surface->tileCount();
    state.counters["sources"] = static_cast<double>(built.surface->sources().size());
}

// Both loops in every iteration, taking turns at going first, so that the two see the same conditions.
void PathRatioBenchmark(benchmark::State& state, const LevelData& data, const PropCatalogue& catalogue) {
    BuiltLevel built(data, catalogue);
    if (!built.ready()) {
        state.SkipWithError("no mesh or no points");
        return;
    }
    // Takes the navigation world of the level just built, so both sides of the ratio search the
    // same mesh.
    bench::NavMeshQueryBaseline bare(built.engine.activeScene().module<engine::NavMeshWorld>());
    if (!bare.valid()) {
        state.SkipWithError("no baseline");
        return;
    }
    engine::NavMeshPath path;
    bench::TimePathQueries(state, built.pairs, bare, path);
    int64_t incomplete = 0;
    // Asks every pair once more outside the timed loop, so that checking the status adds nothing
    // to the ratio. Partial and failed paths both count as incomplete.
    for (const auto& [a, b] : built.pairs) {
        engine::NavMesh::calculatePath(a, b, engine::NavMesh::AllAreas, path);
        if (path.status != engine::NavMeshPathStatus::PathComplete) ++incomplete;
    }
    state.counters["incomplete_paths"] = static_cast<double>(incomplete);
}

void PickRandomPointBenchmark(benchmark::State& state, const LevelData& data,
                              const PropCatalogue& catalogue) {
    BuiltLevel built(data, catalogue);
    // Needs only areas, not a mesh or point pairs, so it checks for them directly instead of
    // calling ready().
    if (!built.level || built.level->PolyLocations().empty()) {
        state.SkipWithError("no areas");
        return;
    }
    built.level->PickRandomPoint();  // the first request cuts the polygons
    for (auto _ : state) benchmark::DoNotOptimize(built.level->PickRandomPoint(hideaway::AreaType::Kitchen));
}

template <typename Fn>
void Register(const std::string& name, const std::shared_ptr<Content>& content, size_t index, Fn fn,
              benchmark::TimeUnit unit) {
    // The lambda runs long after this function has returned, so it holds its own share of the
    // content and an index, not a reference to the level.
    benchmark::RegisterBenchmark(name.c_str(), [content, index, fn](benchmark::State& state) {
        fn(state, content->levels[index], content->catalogue);
    })->Unit(unit);
}

}  // namespace

int main(int argc, char** argv) {
    // Loading has to come first, since the benchmark names are made from the level ids and must be
    // registered before the run starts.
    const auto content = std::make_shared<Content>(LoadContent());
    for (size_t i = 0; i < content->levels.size(); ++i) {
        const std::string& id = content->levels[i].id;
        Register("LevelBuild/" + id, content, i, LevelBuildBenchmark, benchmark::kMillisecond);
        Register("NavMeshBuild/" + id, content, i, NavMeshBuildBenchmark, benchmark::kMillisecond);
        Register("PathQueries1000/ratio/" + id, content, i, PathRatioBenchmark, benchmark::kMicrosecond);
        Register("PickRandomPoint/" + id, content, i, PickRandomPointBenchmark, benchmark::kNanosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
