#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/Screen.h"

namespace engine {
class Transform;
}

namespace hideaway {

class AlivePropsUI;

// The in-round HUD: the level progress bar with the level numbers at its ends, and the coins. The round
// timer, the hide button and the joystick sit on canvases of their own above it.
class HideSeekScreen : public Screen {
public:
    static constexpr float LevelProgressAnimationTime = 1.0f;

    // Set up by the scene builder.
    bool animateProgressBar = true;
    engine::Ref<engine::Slider> levelProgressBar;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;

    engine::Routine Show() override;
    bool IsFillingProgressBar() const { return isRoutineRunning(fillRoutine); }

protected:
    // The bar, the level numbers and the coin counter on a new hidden screen canvas; the screen of type T
    // goes on it.
    template <typename T>
    static T& CreateOn(const char* name, engine::Transform* parent);

private:
    engine::Routine FillProgressBar(float winsPercentage);

    engine::RoutineHandle fillRoutine;
};

// The HUD while the props hide.
class HideScreen : public HideSeekScreen {
public:
    static HideScreen& Create(engine::Transform* parent);
    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Hide; }
};

// The HUD while the hunter seeks; with the player as hunter it counts the props found.
class SeekScreen : public HideSeekScreen {
public:
    static SeekScreen& Create(engine::Transform* parent);
    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Seek; }

    AlivePropsUI* AlivePropsCounter() const { return aliveProps.get(); }

private:
    engine::Ref<AlivePropsUI> aliveProps;
};

}  // namespace hideaway
