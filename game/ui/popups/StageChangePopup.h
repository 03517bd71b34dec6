#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/tools/TransformParameters.h"
#include "game/ui/popups/ShowThenHidePopup.h"

namespace hideaway {

// Moves, scales and turns one target from a resting pose to a shown one, holds it, and takes it back. On a UI
// target the position is its anchored position, the only place a UI element is laid out by.
class StageChangePopup : public ShowThenHidePopup {
public:
    engine::Ref<engine::GameObject> targetObject;
    TransformParameters fromParameters;
    TransformParameters toParameters;
    float showTime = 1.0f;
    engine::Ease showEase = engine::Ease::Linear;
    float delay = 2.0f;
    float hideTime = 1.0f;
    engine::Ease hideEase = engine::Ease::Linear;
    // Plays in real time, for notices that must come and go while the game is paused.
    bool unscaledTime = false;

    void awake() override;
    engine::Routine OnShow() override;
    engine::Routine OnHide() override;

    // One whole launch: the way in, the hold and the way out.
    float LaunchDuration() const { return showTime + delay + hideTime; }

private:
    void TweenTo(const TransformParameters& pose, float duration, engine::Ease ease);
    engine::Routine Hold(float seconds);
};

}  // namespace hideaway
