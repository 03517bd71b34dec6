#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/stages/GameStagesController.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway::testing {

// A game scene with the stage machine, the timer and the plain singletons, ticked by hand. The test main
// resets every singleton and static event after the case.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        TimeManager::Init();
        ActivePropsCounter::Init();
        engine::GameObject& game = engine.createObject("Game");
        timer = &game.addComponent<Timer>();
        controller = &game.addComponent<GameStagesController>();
    }

    void frame(float dt = 1.0f / 60.0f) { engine.tick(dt); }
    TimeManager& timeManager() { return *TimeManager::Instance(); }

    engine::Engine engine;
    Timer* timer = nullptr;
    GameStagesController* controller = nullptr;
};

}  // namespace hideaway::testing
