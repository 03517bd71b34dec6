#pragma once

#include <filesystem>

namespace engine {
class Scene;
}

namespace hideaway {

struct GameSceneSettings {
    std::filesystem::path assetsDir;
};

// Builds the game scene in code: the start-up component first, then the managers that live with the scene.
void BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);

}  // namespace hideaway
