#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "DebugOverlay.h"
#include "SceneDrawList.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInput.h"
#include "game/levels/LevelInspector.h"
#include "game/loading/GameScene.h"

#include <iostream>

namespace {

std::filesystem::path findAssets() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HIDEAWAY_ASSETS"); env && *env) return env;
    for (const fs::path& candidate : {fs::path("assets"), fs::path(HIDEAWAY_SOURCE_DIR) / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hideaway: hide as a household object, or hunt the others down."};
    bool headless = false;
    long long seed = -1;
    int frames = -1;
    std::string dataDir;
    bool autoplay = false;
    int rounds = -1;
    bool offline = false;
    std::string lang;
    bool inspectLevels = false;
    std::string mapDir;
    std::string screenshot;
    int atFrame = -1;
    bool debugOverlay = false;
    app.add_flag("--headless", headless,
                 "Run without a window, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--seed", seed, "Seed of the shared random generator, so that runs repeat exactly")
        ->check(CLI::Range(0LL, 4294967295LL));
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::Range(1, 1000000000));
    app.add_option("--data-dir", dataDir, "Folder for the saved progress (default: $XDG_DATA_HOME/hideaway)");

    app.add_flag("--autoplay", autoplay, "A bot plays the player's part through the joystick and buttons");
    app.add_option("--rounds", rounds, "Stop after this many finished rounds")->check(CLI::Range(1, 1000000));
    app.add_flag("--offline", offline, "Behave as if there were no network");
    app.add_option("--lang", lang, "Language of the texts (English by default)");
    app.add_flag("--inspect-levels", inspectLevels,
                 "Print every level's areas, props, navmesh and reachability, then exit");
    app.add_option("--map", mapDir,
                   "With --inspect-levels: write a top-down PNG of every level into this folder");

    app.add_option("--screenshot", screenshot,
                   "Render into an offscreen window and save frame --at-frame as a PNG");
    app.add_option("--at-frame", atFrame, "With --screenshot: the frame to save (default 1)")
        ->check(CLI::Range(1, 1000000000));

    app.add_flag("--debug-overlay", debugOverlay,
                 "Start with the debug overlay shown (frame time, CPU split, navmesh, areas); F1 toggles it");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    if (seed >= 0) engine::Random::initState(static_cast<uint32_t>(seed));
    if (!mapDir.empty() && !inspectLevels) {
        std::fprintf(stderr, "--map needs --inspect-levels\n");
        return 2;
    }
    if (inspectLevels) {
        const std::filesystem::path maps(mapDir);
        return hideaway::InspectLevels(findAssets(), mapDir.empty() ? nullptr : &maps, std::cout);
    }
    const std::filesystem::path data =
        dataDir.empty() ? engine::defaultDataFolder() : std::filesystem::path(dataDir);
    engine::PlayerPrefs::open(data);

    if (atFrame > 0 && screenshot.empty()) {
        std::fprintf(stderr, "--at-frame needs --screenshot\n");
        return 2;
    }
    if (!screenshot.empty() && headless) {
        std::fprintf(stderr, "--screenshot draws the game and cannot run with --headless\n");
        return 2;
    }
    const bool capture = !screenshot.empty();
    if (capture && atFrame < 0) atFrame = 1;
    const bool windowed = !headless;
    if (frames < 0 && rounds < 0 && (headless || capture)) frames = capture ? atFrame : 600;
    engine::Application::setOfflineForced(offline);

    engine::Engine engine;
    engine::Window window;
    engine::Renderer renderer;
    bool drawing = false;
    if (windowed) {
        engine::Window::Settings windowSettings;
        windowSettings.keyboardJoystick = "Joystick Area";
        if (window.open(windowSettings)) {
            drawing = renderer.init();
            if (!drawing) window.close();
        }
        if (!drawing) {
            if (capture) {
                std::fprintf(stderr, "hideaway: cannot draw the screenshot: %s\n",
                             window.error().empty() ? "the renderer did not start" : window.error().c_str());
                return 1;
            }
            engine::Debug::warning(engine::str("No window (", window.error(), "): running headless"));
            if (frames < 0 && rounds < 0) frames = 600;
        }
    }
    const bool realTime = drawing && !capture;
    engine::RenderFrame renderFrame;
    hideaway::DebugOverlay overlay;
    overlay.setShown(debugOverlay);
    bool saved = false;
    int finishedRounds = 0;
    hideaway::GameSceneSettings settings;
    settings.assetsDir = findAssets();
    settings.autoplay = autoplay;
    settings.roundLine = [&finishedRounds](const std::string& line) {
        ++finishedRounds;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    engine.loadScene("Loading", [&](engine::Scene& scene) { hideaway::BuildLoadingScene(scene, settings); });
    // Headless and captured frames are a fixed 1/60 s and run as fast as the machine allows; a window plays
    // in real time until it is closed.
    long long frame = 0;
    const long long frameLimit =
        frames > 0 ? frames : (rounds > 0 ? 200000LL * rounds : (realTime ? -1 : 600));
    auto last = std::chrono::steady_clock::now();
    while ((frameLimit < 0 || frame < frameLimit) && (rounds < 0 || finishedRounds < rounds)) {
        engine::Profiler::beginFrame();
        if (drawing && !window.pollEvents()) break;
        if (drawing && window.functionKeyPressed(1)) overlay.toggle();
        // The autoplay accepts the consent popup as a player would.
        if (autoplay && engine.activeScene().name() == "Loading" && engine::UIInput::find("Accept Button")) {
            engine::UIInput::current().click("Accept Button");
        }
        float dt = 1.0f / 60.0f;
        if (realTime) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1.0f / 240.0f, 0.1f);
            last = now;
        }
        engine.tick(dt);
        ++frame;
        // A captured overlay needs the frames before it drawn, so that its numbers are real.
        if (drawing && (!capture || frame == atFrame || overlay.shown())) {
            engine::Profiler::Scope profile(engine::ProfileCategory::Render);
            const glm::ivec2 size = window.pixelSize();
            hideaway::CollectRenderFrame(engine, renderFrame);
            renderer.drawScene(renderFrame, size.x, size.y);
            overlay.drawWorld(engine, renderer, size.x, size.y);
            renderer.drawUI(size.x, size.y);
            overlay.drawPanel(renderer, size.x, size.y);
            if (capture && frame == atFrame) {
                if (!engine::Renderer::writePng(screenshot, renderer.readPixels(size.x, size.y), size.x,
                                                size.y)) {
                    return 1;
                }
                saved = true;
                std::printf("hideaway: saved frame %lld to %s\n", frame, screenshot.c_str());
                break;
            }
            if (!capture) window.present();
        }
        engine::Profiler::endFrame();
        overlay.recordFrame(engine::Profiler::lastFrame(), renderer.drawCalls());
    }
    engine::Application::notifyQuit();
    engine::PlayerPrefs::save();
    if (capture && !saved) {
        std::fprintf(stderr, "hideaway: the run ended at frame %lld, before frame %d of the screenshot\n",
                     frame, atFrame);
        return 1;
    }
    if (rounds > 0 && finishedRounds < rounds) {
        std::fprintf(stderr, "hideaway: only %d of %d rounds finished in %lld frames\n", finishedRounds,
                     rounds, frame);
        return 1;
    }
    std::printf("hideaway: ran %lld frames, %d rounds\n", frame, finishedRounds);
    return 0;
}
