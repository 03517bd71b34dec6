#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The player, hiding as a prop, asks to end the hide stage early. The player's prop control shows the button
// while the stick rests; it only lights up a few seconds into the hide stage.
class HideButton : public SceneSingleton<HideButton> {
public:
    static inline engine::StaticEvent<> EventClick{engine::withNoOpSubscriber};

    struct Setup {
        engine::Ref<engine::GameObject> button;  // carries an engine::Button, bound to OnClick
        engine::Ref<engine::Image> buttonImage;
        engine::Ref<engine::Text> buttonText;
        float appearDelay = 6.0f;
    };

    HideButton() = default;
    explicit HideButton(Setup setup);

    // The button "Hide Button" under a canvas (an object of its own holds this component), hidden at first.
    static HideButton& Create(engine::Transform& canvas);

    void Show();
    void Hide();
    void OnClick();

    engine::GameObject* Button() const { return button.get(); }
    float AppearDelay() const { return appearDelay; }

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void HideStagePlayerEventStageStart();
    engine::Routine AppearAfterDelay();
    void SetLit(bool lit);

    engine::Ref<engine::GameObject> button;
    float appearDelay = 6.0f;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> buttonText;
    engine::RoutineHandle appearRoutine;
    engine::Subscription hideStageStart;
    engine::Subscription buttonClick;
};

}  // namespace hideaway
