#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace hideaway {

// Black bars that slide in at the top and bottom while a bot hunter seeks the player's prop, and go when the
// round ends.
class Vignette : public engine::Component {
public:
    engine::Ref<engine::Image> upImage;
    engine::Ref<engine::Image> downImage;
    float slideTime = 0.5f;

    // The two bars, out of view, on a canvas.
    static Vignette& Create(engine::Transform& canvas);

    void awake() override;
    void Play();
    void Reset();

    float UpImageHeight() const { return upImageHeight; }
    float DownImageHeight() const { return downImageHeight; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine Slide();
    void Place(float s);

    float upImageHeight = 0.0f;
    float downImageHeight = 0.0f;
    engine::RoutineHandle slide;
    engine::Subscription seekStart;
    engine::Subscription winStart;
    engine::Subscription loseStart;
};

}  // namespace hideaway
