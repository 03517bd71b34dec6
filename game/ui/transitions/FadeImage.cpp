/*
 * Fades a full-canvas image in and out on two stage events. Create builds it, awake finds the
 * image on its own object and subscribes, and each event goes through FadeTo.
 */
#include "game/ui/transitions/FadeImage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/widgets/Theme.h"

namespace hideaway {

FadeImage& FadeImage::Create(engine::Transform& canvas) {
    engine::Image& image =
        theme::Panel("Fade Image", canvas, theme::Box::Fill(), {0.02f, 0.03f, 0.08f, 1.0f}, 0.0f);
    // The image covers the canvas even while see-through, so it must not catch touches meant for
    // what lies beneath.
    image.raycastTarget = false;
    return image.gameObject().addComponent<FadeImage>();
}

void FadeImage::awake() {
    image = engine::Ref<engine::Image>(getComponent<engine::Image>());
    if (!image) {
        engine::Debug::error(
            engine::str("FadeImage on '", gameObject().name(), "' has no image; it never fades"));
        return;
    }
    // Create makes the image opaque; clearing its alpha here keeps the screen visible until the
    // first fade.
    image->color.a = 0.0f;
    hideStart = HideStageBot::EventStageStart.subscribe([this] { FadeTo(1.0f); });
    seekStart = SeekStagePlayer::EventStageStart.subscribe([this] { FadeTo(0.0f); });
}

void FadeImage::FadeTo(float alpha) {
    if (!image) return;
    engine::killTweensOf(*image);  // a fade that has not finished gives way to the new one
    engine::tweenAlpha(*image, alpha, fadeTime);
}

}  // namespace hideaway
