#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Screen.h"

namespace engine {
class Transform;
}

namespace hideaway {

// The main menu: level number, coins, the sound switch, the game's title and the start button.
class StartScreen : public Screen {
public:
    static constexpr const char* POPUP_CHEST_REWARD = "Chest Reward";

    // Where coins granted on this screen fly to while it shows.
    static inline engine::StaticEvent<engine::RectTransform*> EventScreenShow{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> EventScreenHide{engine::withNoOpSubscriber};

    // Set up by the scene builder; a button not placed yet is simply empty.
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> tailsButton;
    engine::Ref<engine::GameObject> rewardButton;  // shown only while this screen shows
    engine::Ref<engine::RectTransform> moneyAnimationTarget;

    // The whole screen on a canvas of its own, hidden; its start button carries the MainMenuPlayButton.
    static StartScreen& Create(engine::Transform* parent);

    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Start; }
    engine::Routine Show() override;
    engine::Routine Hide() override;

private:
    void SetButtonsInteractable(bool interactable);
};

}  // namespace hideaway
