#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    // Receives one line per finished round.
    std::function<void(const std::string&)> roundLine;
};

// Builds the game scene in code: the start-up component first, then the managers that live with the scene.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);
// The loading scene: the services that outlive it, and the loading screen that builds the game scene.
void BuildLoadingScene(engine::Scene& scene, const GameSceneSettings& settings);
// The same, as steps for a background load: one step a frame.
std::vector<std::function<void(engine::Scene&)>> GameSceneSteps(const GameSceneSettings& settings);

}  // namespace hideaway
