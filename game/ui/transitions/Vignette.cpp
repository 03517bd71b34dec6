/*
 * Builds two dark bars under one node that fills the canvas, and slides them in from the top and
 * bottom edges when a bot seek stage starts. Once awake has measured the bars, hidden them and
 * subscribed, stage events drive the rest: a seek start runs Play, a win or lose start runs Reset.
 * Place turns a progress from 0 (just outside) to 1 (flush with the edge) into positions, and the
 * handle in slide keeps one animation from fighting another.
 */
#include "game/ui/transitions/Vignette.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/WinStage.h"
#include "game/widgets/Theme.h"

namespace hideaway {

Vignette& Vignette::Create(engine::Transform& canvas) {
    constexpr float barHeight = 220.0f;
    constexpr glm::vec4 black{0.0f, 0.0f, 0.0f, 0.9f};
    engine::GameObject& root = theme::Node("Vignette", canvas, theme::Box::Fill());
    const theme::Box top{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, barHeight}};
    const theme::Box bottom{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, barHeight}};
    engine::Image& up = theme::Panel("Vignette Top", root.transform(), top, black, 0.0f);
    engine::Image& down = theme::Panel("Vignette Bottom", root.transform(), bottom, black, 0.0f);
    up.raycastTarget = false;
    down.raycastTarget = false;

    // The object is off while the component is added, so that awake runs only after both bar
    // references are set; otherwise it would find no bars and skip the subscriptions.
    root.setActive(false);
    auto& vignette = root.addComponent<Vignette>();
    vignette.upImage = engine::Ref<engine::Image>(up);
    vignette.downImage = engine::Ref<engine::Image>(down);
    root.setActive(true);
    return vignette;
}

void Vignette::awake() {
    if (!upImage || !downImage) {
        engine::Debug::error(
            engine::str("Vignette on '", gameObject().name(), "' lacks a bar; it never shows"));
        return;
    }
    upImageHeight = upImage->rectTransform()->sizeDelta().y;
    downImageHeight = downImage->rectTransform()->sizeDelta().y;
    Reset();
    seekStart = SeekStageBot::EventStageStart.subscribe([this] { Play(); });
    winStart = WinStage::EventStageStart.subscribe([this] { Reset(); });
    loseStart = LoseStage::EventStageStart.subscribe([this] { Reset(); });
}

void Vignette::Place(float s) {
    // At s = 0.25 a 220-unit bar sits 220 * 0.75 = 165 units beyond its edge.
    if (upImage) upImage->rectTransform()->setAnchoredPosition({0.0f, upImageHeight * (1.0f - s)});
    if (downImage) downImage->rectTransform()->setAnchoredPosition({0.0f, -downImageHeight * (1.0f - s)});
}

void Vignette::Reset() {
    // A slide still running would pull the hidden bars back in.
    stopRoutine(slide);
    slide = {};
    Place(0.0f);
    if (upImage) upImage->setEnabled(false);
    if (downImage) downImage->setEnabled(false);
}

void Vignette::Play() {
    if (!upImage || !downImage) return;
    // Tested before the bars are touched, so a refused call leaves them as they were.
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::warning("Vignette: its object is inactive; the bars are not shown");
        return;
    }
    stopRoutine(slide);
    upImage->setEnabled(true);
    downImage->setEnabled(true);
    slide = startRoutine(Slide());
}

engine::Routine Vignette::Slide() {
    float elapsed = 0.0f;
    while (elapsed < slideTime) {
        const float x = std::clamp(slideTime > 0.0f ? elapsed / slideTime : 1.0f, 0.0f, 1.0f);
        // Eases in and out: x = 0.25 gives 0.0625 * 2.5, about 0.16.
        Place(x * x * (3.0f - 2.0f * x));
        co_await engine::nextFrame;
        elapsed += engine::Time::deltaTime();
    }
    // The last frame stops short of the end; the bars close flush with the screen's edges.
    Place(1.0f);
}

}  // namespace hideaway
