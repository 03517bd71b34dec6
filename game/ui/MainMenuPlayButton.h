#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The start screen's start and tails buttons: each press starts at most one game. After a start the buttons
// stay unusable until the start screen shows again.
class MainMenuPlayButton : public SceneSingleton<MainMenuPlayButton> {
public:
    // Set up by the scene builder; a button not placed yet is simply empty.
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> tailsButton;
    engine::Ref<engine::Button> playAsHunterButton;

    void awake() override;

    // Through the location wheel when the remote switch "level_wheel" is on, else straight to the roll.
    void OnClick();
    void OnTailsClick();
    // The start screen's paid button: a rewarded video, then a round as the hunter.
    void PlayAsHunterClick();
    bool Started() const { return started; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void SetButtonsInteractable(bool interactable);
    engine::Routine ClearStartedNextFrame();

    bool started = false;
    engine::Subscription startClick;
    engine::Subscription tailsClick;
    engine::Subscription hunterClick;
};

}  // namespace hideaway
