#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace hideaway {

// Blinds the player-hunter while the bots hide: the image fades in when the bots' hide stage starts and out
// when the player's seek stage starts.
class FadeImage : public engine::Component {
public:
    float fadeTime = 0.3f;

    // A dark image over the whole canvas, see-through until the fade.
    static FadeImage& Create(engine::Transform& canvas);

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void FadeTo(float alpha);

    engine::Ref<engine::Image> image;
    engine::Subscription hideStart;
    engine::Subscription seekStart;
};

}  // namespace hideaway
