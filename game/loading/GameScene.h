#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/SimulatedAdNetwork.h"

namespace engine {
class Scene;
}

namespace hideaway {

// Which rounds the autoplay starts from the menu: hide-and-seek, tails, or the two in turn.
enum class PlayMode { HideAndSeek, Tails, Mixed };

struct GameSceneSettings {
    std::filesystem::path assetsDir;
    bool autoplay = false;
    PlayMode playMode = PlayMode::HideAndSeek;
    // Audits every finished round (pools, scene, wallet, prefs file, memory) for long soak runs.
    bool soak = false;
    // Opens the sound device. Off, every sound keeps time silently: tests, benchmarks and headless runs need
    // no sound card. The app turns it on when it has a window.
    bool playSound = false;
    // The texts' language, a table's name ("German"); empty: the player's stored choice, else the system's.
    std::string language;
    // A simulated phone whose notch the screens keep clear of ("iPhoneX"; see SimulatedDevices()); empty: the
    // real screen.
    std::string device;
    // The levels' navigation meshes as the build baked them (engine::nav::saveBuildCache); empty or missing:
    // every level builds its mesh while the game loads.
    std::filesystem::path navigationBake;
    // Receives one line per finished round.
    std::function<void(const std::string&)> roundLine;

    // The services, brought up by the loading scene (a game scene built on its own runs without them).
    // --ads complete|cancel|unfilled: how shown advertisements end. Interactive waits for the ad panel.
    AdPolicy adsPolicy = AdPolicy::Complete;
    // --remote-config URL: the remote configuration's address instead of the one in settings.json.
    std::optional<std::string> remoteConfigUrl;
    // --analytics FILE: where the events go instead of analytics.jsonl in the data folder.
    std::filesystem::path analyticsFile;
};

// Builds the game scene in code: the start-up component first, then the managers that live with the scene.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
// The loading scene: the services that outlive it, and the loading screen that builds the game scene.
void BuildLoadingScene(engine::Scene& scene, const GameSceneSettings& settings);
// The ads, the cloud services and the analytics sink as settings.json and the run's settings configure them;
// once per process, the first time the loading scene is built.
void StartServices(const GameSceneSettings& settings);
// The same, as steps for a background load: one step a frame.
std::vector<std::function<void(engine::Scene&)>> GameSceneSteps(const GameSceneSettings& settings);

}  // namespace hideaway
