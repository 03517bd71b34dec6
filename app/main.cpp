#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/loading/GameScene.h"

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
    app.add_flag("--headless", headless, "Run without a window, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--seed", seed, "Seed of the shared random generator, so that runs repeat exactly")
        ->check(CLI::Range(0LL, 4294967295LL));
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::Range(1, 1000000000));
    app.add_option("--data-dir", dataDir, "Folder for the saved progress (default: $XDG_DATA_HOME/hideaway)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    if (seed >= 0) engine::Random::initState(static_cast<uint32_t>(seed));
    const std::filesystem::path data = dataDir.empty() ? engine::defaultDataFolder() : std::filesystem::path(dataDir);
    engine::PlayerPrefs::open(data);

    if (!headless) {
        engine::Debug::log("This build has no renderer yet: running headless");
        headless = true;
    }
    if (frames < 0) frames = 600;

    engine::Engine engine;
    hideaway::GameSceneSettings settings{findAssets()};
    engine.loadScene("Game", [&](engine::Scene& scene) { hideaway::BuildGameScene(scene, settings); });
    engine.tickFrames(frames, 1.0f / 60.0f);
    engine::PlayerPrefs::save();
    std::printf("hideaway: ran %d frames\n", frames);
    return 0;
}
