// One frame of a level drawn at 540 x 960 in an offscreen window: the scene walk alone, and the walk with the
// 3D pass and the HUD, finished on the GL side each time. Frames per second are the "frames" rate.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

#include "app/SceneDrawList.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInput.h"
#include "game/loading/GameScene.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// The autoplayed game, a thousand frames in: the player hides in a furnished level with the HUD up.
struct Game {
    engine::Engine engine;
    engine::Window window;
    engine::Renderer renderer;
    bool ready = false;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Debug::setStderrEnabled(false);
        engine::PlayerPrefs::open(std::filesystem::temp_directory_path() / "hideaway_render_bench");
        engine::Random::initState(7);
        hideaway::GameSceneSettings settings;
        settings.assetsDir = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets";
        settings.autoplay = true;
        engine.loadScene("Loading", [&](engine::Scene& scene) { hideaway::BuildLoadingScene(scene, settings); });
        if (!window.open({"bench", Width, Height, false, ""}) || !renderer.init()) return;
        for (int i = 0; i < 1000; ++i) {
            if (engine.activeScene().name() == "Loading" && engine::UIInput::find("Accept Button")) {
                engine::UIInput::current().click("Accept Button");
            }
            engine.tick(1.0f / 60.0f);
        }
        ready = true;
    }
};

Game& game() {
    static Game g;
    return g;
}

void BM_CollectRenderFrame(benchmark::State& state) {
    Game& g = game();
    if (!g.ready) {
        state.SkipWithError("no offscreen GL ES 3 context");
        return;
    }
    engine::RenderFrame frame;
    for (auto _ : state) {
        hideaway::CollectRenderFrame(g.engine, frame);
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["items"] = static_cast<double>(frame.items.size());
}
BENCHMARK(BM_CollectRenderFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame540x960(benchmark::State& state) {
    Game& g = game();
    if (!g.ready) {
        state.SkipWithError("no offscreen GL ES 3 context");
        return;
    }
    engine::RenderFrame frame;
    for (auto _ : state) {
        hideaway::CollectRenderFrame(g.engine, frame);
        g.renderer.drawScene(frame, Width, Height);
        g.renderer.drawUI(Width, Height);
        glFinish();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(frame.items.size());
}
BENCHMARK(BM_RenderFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
