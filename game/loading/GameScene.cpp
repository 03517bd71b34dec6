#include "game/loading/GameScene.h"

#include "engine/core/Engine.h"
#include "game/common/Timer.h"
#include "game/loading/StartupManager.h"
#include "game/stages/GameStagesController.h"

namespace hideaway {

void BuildGameScene(engine::Scene& /*scene*/, const GameSceneSettings& /*settings*/) {
    engine::Engine& engine = engine::Engine::get();
    engine.createObject("Startup").addComponent<StartupManager>();
    engine::GameObject& game = engine.createObject("Game");
    game.addComponent<Timer>();
    game.addComponent<GameStagesController>();
}

}  // namespace hideaway
