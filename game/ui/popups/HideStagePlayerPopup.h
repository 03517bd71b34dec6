#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

// Tells the hiding player to hide: it grows when the player's hide stage starts, stays a while and shrinks
// away.
class HideStagePlayerPopup : public engine::Component {
public:
    float popUpTime = 1.0f;
    float delayTime = 3.0f;

    // A big bold announcement high on the canvas, hidden until its stage.
    static HideStagePlayerPopup& Create(engine::Transform& canvas);

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Show();

    engine::Ref<engine::Text> text;
    engine::Subscription hideStart;
};

}  // namespace hideaway
