#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

// Tells the player-hunter that the props are hiding: it grows when the bots' hide stage starts and shrinks
// away when the player's seek stage starts (and only then).
class HideStageHunterPopup : public engine::Component {
public:
    float popUpTime = 1.0f;

    // A big bold announcement high on the canvas, hidden until its stage.
    static HideStageHunterPopup& Create(engine::Transform& canvas);

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Show();
    void Hide();

    engine::Ref<engine::Text> text;
    engine::Subscription hideStart;
    engine::Subscription seekStart;
};

}  // namespace hideaway
