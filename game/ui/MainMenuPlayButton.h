#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/tools/Singletons.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace hideaway {

// The menu's Play button: starts one game per press, through the location wheel when it is switched on.
class MainMenuPlayButton : public SingletonMonobehaviour<MainMenuPlayButton> {
public:
    engine::Ref<engine::Button> startButton;

    // A full-width play button near the bottom of the given canvas.
    static MainMenuPlayButton& Create(engine::Transform& canvas);

    void awake() override;
    void OnClick();
    bool Started() const { return started; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine ClearStartedNextFrame();

    bool started = false;
    engine::Subscription click;
    engine::Subscription menuStart;
};

}  // namespace hideaway
