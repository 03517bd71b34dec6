#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "DebugOverlay.h"
#include "GameIcons.h"
#include "SceneDrawList.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Profiler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiDrawList.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelInspector.h"
#include "game/loading/AutoPlayer.h"
#include "game/loading/GameScene.h"
#include "game/loading/RoundAudit.h"
#include "game/stages/GameStagesController.h"
#include "game/tools/Presentation.h"
#include "game/widgets/SafeZone.h"

namespace {

struct Options {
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
    int soak = -1;
    std::string logLevel = "info";
    std::string device;
    std::string mode = "hide";
    std::string ads;
    std::string remoteConfig;
    std::string analytics;
    std::string bakeNavigation;

    bool capture() const { return !screenshot.empty(); }
};

// The window, the renderer and the draw lists between the game and them; `drawing` once all of it works.
struct Display {
    engine::Window window;
    engine::Renderer renderer;
    engine::RenderFrame scene;
    engine::UiDrawList ui;
    engine::UiDrawListCollector uiCollector;
    hideaway::DebugOverlay overlay;
    bool drawing = false;
};

struct RunResult {
    long long frames = 0;
    int finishedRounds = 0;
    bool saved = false;
    bool failed = false;
    int stopSignal = 0;
    long long lastRoundFrame = 0;
};

// A soak round that takes this long (twenty minutes of play) is stuck, whatever the stage.
constexpr long long StuckRoundFrames = 20LL * 60 * 60;

std::filesystem::path findAssets() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("HIDEAWAY_ASSETS"); env && *env) return env;
    for (const fs::path& candidate : {fs::path("assets"), fs::path(HIDEAWAY_SOURCE_DIR) / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
}

// A file next to the running executable, where the build leaves what it bakes for the game.
std::filesystem::path besideExecutable(const char* name) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / name;
}

void addFlags(CLI::App& app, Options& o) {
    app.add_flag("--headless", o.headless,
                 "Run without a window, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--seed", o.seed, "Seed of the shared random generator, so that runs repeat exactly")
        ->check(hideaway::NumberIn(0, 4294967295LL));
    app.add_option("--frames", o.frames, "Stop after this many frames")
        ->check(hideaway::NumberIn(1, 1000000000));
    app.add_option("--data-dir", o.dataDir,
                   "Folder for the saved progress (default: $XDG_DATA_HOME/hideaway)")
        ->check(hideaway::AValue());

    app.add_flag("--autoplay", o.autoplay, "A bot plays the player's part through the joystick and buttons");
    app.add_option("--rounds", o.rounds, "Stop after this many finished rounds")
        ->check(hideaway::NumberIn(1, 1000000));
    app.add_option(
           "--soak", o.soak,
           "Play this many headless autoplay rounds, auditing each (pools, scene, wallet, prefs, memory)")
        ->check(hideaway::NumberIn(1, 10000000));
    app.add_flag("--offline", o.offline, "Behave as if there were no network");
    app.add_option("--ads", o.ads,
                   "How every advertisement ends in a run nobody watches: complete, cancel or unfilled "
                   "(default complete)")
        ->check(CLI::IsMember({"complete", "cancel", "unfilled"}));
    app.add_option("--remote-config", o.remoteConfig,
                   "Address of the remote configuration document (default: the one in assets/settings.json)")
        ->check(hideaway::AValue());
    app.add_option("--analytics", o.analytics,
                   "File for the analytics events (default: analytics.jsonl in the data folder)")
        ->check(hideaway::AValue());
    app.add_option("--bake-navigation", o.bakeNavigation,
                   "Build every level's navigation mesh, write them to this file and quit (the build puts it "
                   "beside the game as navigation.bake, which the game then loads instead of building them)")
        ->check(hideaway::AValue());
    app.add_option(
           "--mode", o.mode,
           "What the autoplay plays: hide (hide and seek, the default), tails, or mixed (the two in turn)")
        ->check(CLI::IsMember({"hide", "tails", "mixed"}));
    app.add_option(
           "--log-level", o.logLevel,
           "Lowest level of log lines shown: debug, info, warning or error (warnings and errors always show)")
        ->check(CLI::IsMember({"debug", "info", "log", "warning", "error"}));
    app.add_option(
           "--lang", o.lang,
           "Language of the texts: English, Russian, Spanish, German, French, Portuguese (default: the "
           "stored choice, else the system's)")
        ->check(hideaway::AValue());
    app.add_option("--device", o.device,
                   "Simulate a phone with a notch: iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR")
        ->check(hideaway::AValue());
    app.add_flag("--inspect-levels", o.inspectLevels,
                 "Print every level's areas, props, navmesh and reachability, then exit");
    app.add_option("--map", o.mapDir,
                   "With --inspect-levels: write a top-down PNG of every level into this folder")
        ->check(hideaway::AValue());

    app.add_option("--screenshot", o.screenshot,
                   "Render into an offscreen window and save frame --at-frame as a PNG")
        ->check(hideaway::AValue());
    app.add_option("--at-frame", o.atFrame, "With --screenshot: the frame to save (default 1)")
        ->check(hideaway::NumberIn(1, 1000000000));

    app.add_flag("--debug-overlay", o.debugOverlay,
                 "Start with the debug overlay shown (frame time, CPU split, navmesh, areas); F1 toggles it");
}

// Flags that only make sense together; an exit code when they do not.
std::optional<int> checkFlags(Options& o) {
    if (!o.mapDir.empty() && !o.inspectLevels) {
        std::fprintf(stderr, "--map needs --inspect-levels\n");
        return 2;
    }
    if (o.atFrame > 0 && !o.capture()) {
        std::fprintf(stderr, "--at-frame needs --screenshot\n");
        return 2;
    }
    if (o.capture() && o.headless) {
        std::fprintf(stderr, "--screenshot draws the game and cannot run with --headless\n");
        return 2;
    }
    if (o.soak > 0 && (o.capture() || o.rounds > 0 || o.frames > 0)) {
        std::fprintf(stderr,
                     "--soak plays its own rounds headless and cannot run with --screenshot, --rounds or "
                     "--frames\n");
        return 2;
    }
    if (o.soak > 0) {
        o.headless = true;
        o.autoplay = true;
        o.rounds = o.soak;
    }
    if (!o.device.empty() && !hideaway::FindSimulatedDevice(o.device)) {
        std::fprintf(stderr, "--device: no simulated device called '%s'\n", o.device.c_str());
        return 2;
    }
    if (o.capture() && o.atFrame < 0) o.atFrame = 1;
    if (o.frames < 0 && o.rounds < 0 && (o.headless || o.capture())) o.frames = o.capture() ? o.atFrame : 600;
    return std::nullopt;
}

// The options, or an exit code when the flags are wrong or only asked for help.
std::optional<int> parseFlags(int argc, char** argv, Options& options) {
    CLI::App app{"Hideaway: hide as a household object, or hunt the others down."};
    addFlags(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return checkFlags(options);
}

// One game per data folder: a second one on the same folder would write the same files.
std::optional<int> setUpDataFolder(const Options& o, engine::DataFolderLock& lock) {
    const std::filesystem::path data =
        o.dataDir.empty() ? engine::defaultDataFolder() : std::filesystem::path(o.dataDir);
    if (!lock.acquire(data)) {
        std::fprintf(stderr, "hideaway: %s; one game at a time may use a data folder\n",
                     lock.error().c_str());
        return 3;
    }
    engine::PlayerPrefs::open(data);
    return std::nullopt;
}

// Opens the window and starts the renderer; without them the game runs headless, except a screenshot, which
// fails with an exit code.
std::optional<int> openDisplay(Options& o, Display& display) {
    if (o.headless) return std::nullopt;
    engine::Window::Settings windowSettings;
    windowSettings.keyboardJoystick = "Joystick Area";
    // A simulated phone's window has its proportions, at half its pixels.
    if (const hideaway::SimulatedDevice* device = hideaway::FindSimulatedDevice(o.device)) {
        windowSettings.width = device->resolution.x / 2;
        windowSettings.height = device->resolution.y / 2;
    }
    // A picture is the same however fast the machine draws.
    if (o.capture() && engine::Renderer::edgeFilter < 0) engine::Renderer::edgeFilter = 1;
    if (display.window.open(windowSettings)) {
        display.drawing = display.renderer.init(hideaway::GameIcons());
        if (!display.drawing) display.window.close();
    }
    if (display.drawing) return std::nullopt;
    const std::string& error = display.window.error();
    if (o.capture()) {
        std::fprintf(stderr, "hideaway: cannot draw the screenshot: %s\n",
                     error.empty() ? "the renderer did not start" : error.c_str());
        return 1;
    }
    engine::Debug::warning(engine::str("No window (", error, "): running headless"));
    if (o.frames < 0 && o.rounds < 0) o.frames = 600;
    return std::nullopt;
}

void buildScenes(engine::Engine& engine, const Options& o, const Display& display, RunResult& result,
                 hideaway::GameSceneSettings& settings) {
    settings.assetsDir = findAssets();
    settings.navigationBake = besideExecutable("navigation.bake");
    // Only a game that a person watches opens a sound device; captures and headless runs keep time silently.
    settings.playSound = display.drawing && !o.capture();
    settings.autoplay = o.autoplay;
    settings.soak = o.soak > 0;
    settings.language = o.lang;
    settings.playMode = o.mode == "tails"   ? hideaway::PlayMode::Tails
                        : o.mode == "mixed" ? hideaway::PlayMode::Mixed
                                            : hideaway::PlayMode::HideAndSeek;
    settings.device = o.device;
    // A person in front of a window closes advertisements with the panel's buttons; nobody watches a capture
    // or a headless run, so there they end by themselves, and a capture plays as the same headless run does.
    settings.adsPolicy = !o.ads.empty()                    ? *hideaway::ParseAdPolicy(o.ads)
                         : display.drawing && !o.capture() ? hideaway::AdPolicy::Interactive
                                                           : hideaway::AdPolicy::Complete;
    if (!o.remoteConfig.empty()) settings.remoteConfigUrl = o.remoteConfig;
    if (!o.analytics.empty()) settings.analyticsFile = o.analytics;
    settings.roundLine = [&result](const std::string& line) {
        ++result.finishedRounds;
        result.lastRoundFrame = result.frames;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    engine.loadScene("Loading",
                     [&settings](engine::Scene& scene) { hideaway::BuildLoadingScene(scene, settings); });
}

void drawFrame(engine::Engine& engine, hideaway::SceneDrawList& sceneList, Display& d) {
    engine::Profiler::Scope profile(engine::ProfileCategory::Render);
    const glm::ivec2 size = d.window.pixelSize();
    sceneList.collect(d.scene);
    sceneList.previews().draw(d.renderer, d.scene);
    d.uiCollector.collect(d.ui);
    d.renderer.drawScene(d.scene, size.x, size.y);
    d.overlay.drawWorld(engine, d.renderer, size.x, size.y);
    d.renderer.drawUI(d.ui, size.x, size.y);
    d.overlay.drawPanel(d.renderer, size.x, size.y);
}

bool saveScreenshot(const Options& o, Display& d, long long frame) {
    const glm::ivec2 size = d.window.pixelSize();
    if (!engine::Renderer::writePng(o.screenshot, d.renderer.readPixels(size.x, size.y), size.x, size.y))
        return false;
    std::printf("hideaway: saved frame %lld to %s\n", frame, o.screenshot.c_str());
    return true;
}

// Headless and captured frames are a fixed 1/60 s and run as fast as the machine allows; a window plays in
// real time until it is closed, at the engine's target frame rate: where no display paces the swaps (no
// display, or vsync refused) the loop sleeps out the rest of each frame itself.
void runLoop(engine::Engine& engine, const Options& o, Display& d, RunResult& result) {
    // Headless runs draw nothing, so they keep no registry of drawables either.
    std::optional<hideaway::SceneDrawList> sceneList;
    if (d.drawing) sceneList.emplace(engine);
    const bool capture = o.capture();
    const bool realTime = d.drawing && !capture;
    const bool paced = d.drawing && d.window.hasDisplay();
    const bool selfPaced = realTime && (!paced || !d.window.vsync());
    auto frameStart = std::chrono::steady_clock::now();
    const long long frameLimit =
        o.frames > 0 ? o.frames : (o.rounds > 0 ? 200000LL * o.rounds : (realTime ? -1 : 600));
    auto last = std::chrono::steady_clock::now();
    auto lastTrim = last;
    long long& frame = result.frames;
    while ((frameLimit < 0 || frame < frameLimit) && (o.rounds < 0 || result.finishedRounds < o.rounds)) {
        if (const int signal = engine::StopSignals::requested()) {
            result.stopSignal = signal;
            break;
        }
        if (o.soak > 0 && frame - result.lastRoundFrame > StuckRoundFrames) {
            const hideaway::GameStagesController* stages = hideaway::GameStagesController::Instance();
            const std::string stage(stages ? hideaway::StageName(stages->CurrentStage()) : "none");
            std::fprintf(
                stderr, "soak: round %d has not finished in %lld frames; the game is stuck in the %s stage\n",
                result.finishedRounds + 1, StuckRoundFrames, stage.c_str());
            result.failed = true;
            break;
        }
        engine::Profiler::beginFrame();
        if (d.drawing && !d.window.pollEvents()) break;
        if (d.drawing && d.window.functionKeyPressed(1)) d.overlay.toggle();
        // The autoplay accepts the consent popup as a player would.
        if (o.autoplay && engine.activeScene().name() == "Loading" &&
            engine::UIInput::find("Accept Button")) {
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
        // The autoplay cannot start another round (no network, the games allowed offline used up).
        if (o.autoplay && !capture && hideaway::AutoPlayer::GaveUp()) break;
        // A captured overlay needs the frames before it drawn, so that its numbers are real.
        if (d.drawing && (!capture || frame == o.atFrame || d.overlay.shown())) {
            drawFrame(engine, *sceneList, d);
            if (capture && frame == o.atFrame) {
                result.saved = saveScreenshot(o, d, frame);
                result.failed = !result.saved;
                break;
            }
            if (!capture) d.window.present();
            if (!paced) d.renderer.endFrame();
        }
        engine::Profiler::endFrame();
        d.overlay.recordFrame(engine::Profiler::lastFrame(), d.renderer.drawCalls());
#if defined(__GLIBC__)
        // Loads, shader compiles and the rasteriser's frames free memory in bursts that glibc keeps resident
        // between the blocks still in use; as the phones' allocators do, the free pages go back now and then,
        // and at once after a long frame (a load or a compile), before the next one builds on top of them.
        if (realTime) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastTrim > std::chrono::seconds(1) || now - last > std::chrono::milliseconds(50)) {
                malloc_trim(0);
                lastTrim = now;
            }
        }
#endif
        if (selfPaced && engine::Time::targetFrameRate() > 0) {
            // Sleep to the frame's deadline; a frame that ran late starts the next one's count afresh, so a
            // slow stretch is not followed by a burst of short frames.
            const auto target = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate()));
            const auto deadline = frameStart + target;
            const auto now = std::chrono::steady_clock::now();
            if (now < deadline) std::this_thread::sleep_until(deadline);
            frameStart = now < deadline ? deadline : now;
        }
    }
}

int report(const Options& o, const RunResult& result) {
    if (result.failed) return 1;
    if (result.stopSignal != 0) {
        std::printf("hideaway: stopped by %s after %lld frames, %d rounds; progress saved\n",
                    engine::StopSignals::name(result.stopSignal), result.frames, result.finishedRounds);
        return 0;
    }
    if (o.capture() && !result.saved) {
        std::fprintf(stderr, "hideaway: the run ended at frame %lld, before frame %d of the screenshot\n",
                     result.frames, o.atFrame);
        return 1;
    }
    if (o.rounds > 0 && result.finishedRounds < o.rounds) {
        const bool refused = o.autoplay && hideaway::AutoPlayer::GaveUp();
        std::fprintf(stderr, "hideaway: only %d of %d rounds finished in %lld frames%s\n",
                     result.finishedRounds, o.rounds, result.frames,
                     refused
                         ? ": with no network the start is refused once the games allowed offline are used up"
                         : "");
        // A soak cut short that way still gives its verdict over the rounds it played.
        return refused && o.soak > 0 ? 0 : 1;
    }
    std::printf("hideaway: ran %lld frames, %d rounds\n", result.frames, result.finishedRounds);
    return 0;
}

// The last round is audited once its menu is back, a few frames after its result line.
void finishSoak(engine::Engine& engine, const RunResult& result) {
    const hideaway::RoundAudit* audit = engine.findObjectOfType<hideaway::RoundAudit>();
    for (int frame = 0; audit && frame < 20000 && audit->Audits() < result.finishedRounds; ++frame) {
        if (engine::StopSignals::requested()) break;
        engine.tick(1.0f / 60.0f);
    }
}

// The soak's verdict over every audited round.
int reportSoak(engine::Engine& engine) {
    const hideaway::RoundAudit* audit = engine.findObjectOfType<hideaway::RoundAudit>();
    if (!audit) {
        std::fprintf(stderr, "soak: the round audit never started\n");
        return 1;
    }
    std::printf(
        "soak: %d rounds audited, %d with failed checks, resident memory %ld KB at the first audit and "
        "%ld KB at the last\n",
        audit->Audits(), audit->Failures(), audit->FirstResidentKilobytes(), audit->LastResidentKilobytes());
    return audit->Failures() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The navmesh build's worker threads would each get a heap of their own, kept for the process (about
    // 2 MB resident in all); sharing one costs the builds no measurable time.
    mallopt(M_ARENA_MAX, 1);
#endif
    Options options;
    if (const auto exit = parseFlags(argc, argv, options)) return *exit;
    if (options.seed >= 0) engine::Random::initState(static_cast<uint32_t>(options.seed));
    if (const auto level = engine::Debug::parseLevel(options.logLevel)) engine::Debug::setLevel(*level);
    if (options.inspectLevels) {
        const std::filesystem::path maps(options.mapDir);
        return hideaway::InspectLevels(findAssets(), options.mapDir.empty() ? nullptr : &maps, std::cout);
    }
    if (!options.bakeNavigation.empty()) {
        engine::Engine engine;
        return hideaway::LevelBuilder::BakeNavigation(findAssets(), options.bakeNavigation) ? 0 : 1;
    }
    // Nothing asked leaves the choice to the game: the stored one, else the system's language.
    if (!options.lang.empty()) options.lang = hideaway::ChooseLanguage(options.lang, findAssets());
    engine::DataFolderLock lock;
    if (const auto exit = setUpDataFolder(options, lock)) return *exit;
    engine::StopSignals::install();
    engine::Application::setOfflineForced(options.offline);

    engine::Engine engine;
    Display display;
    if (const auto exit = openDisplay(options, display)) return *exit;
    display.overlay.setShown(options.debugOverlay);
    hideaway::Presentation::SetDrawn(display.drawing);
    RunResult result;
    hideaway::GameSceneSettings settings;
    buildScenes(engine, options, display, result, settings);
    runLoop(engine, options, display, result);
    if (options.soak > 0 && result.stopSignal == 0) finishSoak(engine, result);
    engine::Application::notifyQuit();
    if (!engine::PlayerPrefs::save() && !display.drawing) {
        std::fprintf(stderr, "hideaway: the progress could not be saved to %s\n",
                     engine::PlayerPrefs::filePath().string().c_str());
        return 1;
    }
    const int code = report(options, result);
    if (options.soak > 0 && code == 0 && result.stopSignal == 0) return reportSoak(engine);
    return code;
}
