// One frame of a level drawn at 540 x 960 in an offscreen window: the scene's draw list alone (with its heap
// allocations), and the list with the 3D pass and the HUD, finished on the GL side each time. Frames per
// second are the "frames" rate; all_threads_cpu_ms is the CPU time of every thread (the rasteriser's workers
// included) per frame. The seek benchmark plays whole frames of a search (game, physics, navigation and
// drawing) and splits their CPU time. Under `valgrind --tool=callgrind --collect-atstart=no`, with one
// benchmark chosen, the count is of its timed frames; LP_NUM_THREADS=0 puts the software rasteriser's work on
// the counted thread too.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "app/GameIcons.h"
#include "app/SceneDrawList.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/InstructionCount.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiDrawList.h"
#include "game/loading/GameScene.h"
#include "game/stages/GameStagesController.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The autoplayed game, a thousand frames in: the player hides in a furnished level with the HUD up. Its data
// folder is new each run: a kept one carries the last run's coins and wins, and so another level.
struct Game {
    engine::Engine engine;
    engine::Window window;
    engine::Renderer renderer;
    hideaway::SceneDrawList sceneList{engine};
    engine::UiDrawListCollector uiCollector;
    engine::UiDrawList ui;
    bool ready = false;
    std::filesystem::path data;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Debug::setStderrEnabled(false);
        data =
            std::filesystem::temp_directory_path() / ("hideaway-render-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        engine::PlayerPrefs::open(data);
        engine::Random::initState(7);
        hideaway::GameSceneSettings settings;
        settings.assetsDir = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets";
        settings.autoplay = true;
        engine.loadScene("Loading",
                         [&](engine::Scene& scene) { hideaway::BuildLoadingScene(scene, settings); });
        if (!window.open({"bench", Width, Height, false, ""}) || !renderer.init(hideaway::GameIcons()))
            return;
        for (int i = 0; i < 1000; ++i) {
            if (engine.activeScene().name() == "Loading" && engine::UIInput::find("Accept Button")) {
                engine::UIInput::current().click("Accept Button");
            }
            engine.tick(1.0f / 60.0f);
        }
        ready = true;
    }
    ~Game() {
        engine::PlayerPrefs::close();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// CPU seconds of every thread of the process so far: the software rasteriser's workers draw the frame, and
// their time moves far less with the machine's load than the frame's wall time does.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Game& game() {
    static Game g;
    return g;
}

// The shared game, or null (the benchmark marked skipped) where no GL context could be made.
Game* readyGame(benchmark::State& state) {
    Game& g = game();
    if (g.ready) return &g;
    state.SkipWithError("no offscreen GL ES 3 context");
    return nullptr;
}

// A few frames drawn and finished: the first ones build the programs and the driver's compiled shaders,
// which no later frame pays for.
void warmUp(Game& g, engine::RenderFrame& frame) {
    for (int i = 0; i < 3; ++i) {
        g.sceneList.collect(frame);
        g.uiCollector.collect(g.ui);
        g.renderer.drawScene(frame, Width, Height);
        g.renderer.drawUI(g.ui, Width, Height);
        g.renderer.finish();
    }
}

void BM_CollectRenderFrame(benchmark::State& state) {
    Game* ready = readyGame(state);
    if (!ready) return;
    Game& g = *ready;
    engine::RenderFrame frame;
    g.sceneList.collect(frame);  // the frame's buffers reach their size
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount();
        {
            bench::CountedStretch counted;
            g.sceneList.collect(frame);
        }
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_CollectRenderFrame)->Unit(benchmark::kMicrosecond);

// Draws the game's current frame over and over, unplayed, and reports what one drawing cost.
void drawCurrentFrameTimed(benchmark::State& state, Game& g) {
    engine::RenderFrame frame;
    warmUp(g, frame);
    const double cpuBefore = processCpuSeconds();
    long long filtered = 0;
    for (auto _ : state) {
        bench::CountedStretch counted;
        g.sceneList.collect(frame);
        g.uiCollector.collect(g.ui);
        g.renderer.drawScene(frame, Width, Height);
        g.renderer.drawUI(g.ui, Width, Height);
        g.renderer.finish();
        filtered += g.renderer.edgeFiltered() ? 1 : 0;
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["edge_filtered"] = static_cast<double>(filtered) / n;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["all_threads_cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000.0 / n;
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["draw_calls"] = static_cast<double>(g.renderer.drawCalls());
    state.counters["triangles"] = static_cast<double>(g.renderer.triangles());
}

void BM_RenderFrame540x960(benchmark::State& state) {
    Game* ready = readyGame(state);
    if (!ready) return;
    drawCurrentFrameTimed(state, *ready);
}
BENCHMARK(BM_RenderFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

bool seeking() {
    const auto* stages = hideaway::GameStagesController::Instance();
    if (!stages) return false;
    const hideaway::Stages stage = stages->CurrentStage();
    return stage == hideaway::Stages::Seek || stage == hideaway::Stages::SeekBot ||
           stage == hideaway::Stages::SeekPlayer;
}

// Plays on, undrawn, until a search is running and has been for half a second; false when none comes.
bool reachSeek(Game& g) {
    int inSeek = 0;
    for (int i = 0; i < 20000; ++i) {
        if (seeking() && ++inSeek > 30) return true;
        if (!seeking()) inSeek = 0;
        g.engine.tick(1.0f / 60.0f);
    }
    return false;
}

// Whole frames of a search as the windowed game runs them: the frame's tick, then the draw list, the 3D
// pass and the HUD, finished on the GL side. Counters: frames a second and the CPU milliseconds of an
// average frame by category (render includes waiting for the software rasteriser to finish).
void BM_SeekFrame540x960(benchmark::State& state) {
    Game* ready = readyGame(state);
    if (!ready) return;
    Game& g = *ready;
    if (!reachSeek(g)) {
        state.SkipWithError("the autoplayed round never reached a search");
        return;
    }
    engine::RenderFrame frame;
    std::array<double, engine::ProfileCategoryCount> sums{};
    double total = 0.0;
    long long frames = 0;
    double cpu = 0.0;
    long long filtered = 0;
    double cpuFrom = processCpuSeconds();
    for (auto _ : state) {
        if (!seeking()) {
            state.PauseTiming();
            cpu += processCpuSeconds() - cpuFrom;
            const bool found = reachSeek(g);
            cpuFrom = processCpuSeconds();
            state.ResumeTiming();
            if (!found) {
                state.SkipWithError("the search did not come back");
                break;
            }
        }
        engine::Profiler::beginFrame();
        g.engine.tick(1.0f / 60.0f);
        {
            engine::Profiler::Scope render(engine::ProfileCategory::Render);
            g.sceneList.collect(frame);
            g.uiCollector.collect(g.ui);
            g.renderer.drawScene(frame, Width, Height);
            g.renderer.drawUI(g.ui, Width, Height);
            g.renderer.finish();
        }
        filtered += g.renderer.edgeFiltered() ? 1 : 0;
        engine::Profiler::endFrame();
        const engine::Profiler::FrameTimes& t = engine::Profiler::lastFrame();
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += t.seconds[i];
        total += t.total;
        ++frames;
    }
    cpu += processCpuSeconds() - cpuFrom;
    const double n = static_cast<double>(std::max(frames, 1LL));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["all_threads_cpu_ms"] = cpu * 1000.0 / n;
    state.counters["edge_filtered"] = static_cast<double>(filtered) / n;
    state.counters["game_ms"] = sums[static_cast<size_t>(engine::ProfileCategory::Game)] * 1000.0 / n;
    state.counters["physics_ms"] = sums[static_cast<size_t>(engine::ProfileCategory::Physics)] * 1000.0 / n;
    state.counters["navigation_ms"] =
        sums[static_cast<size_t>(engine::ProfileCategory::Navigation)] * 1000.0 / n;
    state.counters["render_ms"] = sums[static_cast<size_t>(engine::ProfileCategory::Render)] * 1000.0 / n;
    state.counters["frame_ms"] = total * 1000.0 / n;
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["draw_calls"] = static_cast<double>(g.renderer.drawCalls());
    state.counters["triangles"] = static_cast<double>(g.renderer.triangles());
}
BENCHMARK(BM_SeekFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// One frame of a search drawn over and over, unplayed, so that changes to the drawing compare on the same
// picture (the search benchmark's pictures change with how many frames a run plays).
void BM_DrawSearchFrame540x960(benchmark::State& state) {
    Game* ready = readyGame(state);
    if (!ready) return;
    if (!seeking() && !reachSeek(*ready)) {
        state.SkipWithError("the autoplayed round never reached a search");
        return;
    }
    drawCurrentFrameTimed(state, *ready);
}
BENCHMARK(BM_DrawSearchFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

// The HUD's draw list and pass over the current frame, and the heap allocations they make once its labels
// are drawn.
void BM_DrawUI540x960(benchmark::State& state) {
    Game* ready = readyGame(state);
    if (!ready) return;
    Game& g = *ready;
    for (int i = 0; i < 3; ++i) {
        g.uiCollector.collect(g.ui);
        g.renderer.drawUI(g.ui, Width, Height);
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount();
        g.uiCollector.collect(g.ui);
        g.renderer.drawUI(g.ui, Width, Height);
        allocations += bench::allocationCount() - before;
        g.renderer.finish();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DrawUI540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
