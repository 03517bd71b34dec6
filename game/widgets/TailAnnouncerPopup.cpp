#include "game/widgets/TailAnnouncerPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/widgets/Theme.h"

namespace hideaway {

TailAnnouncerPopup& TailAnnouncerPopup::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Tail Announcement Holder", &canvas);
    engine::Text& text = theme::Label("Tail Announcement", holder.transform(),
                                      theme::Box::At({0.5f, 0.78f}, {0.0f, 0.0f}, {1000.0f, 200.0f}), "",
                                      theme::TitleSize, theme::White);
    text.outlineColor = theme::Outline;
    text.outlineWidth = 8.0f;
    text.transform().setLocalScale(glm::vec3(0.0f));
    auto& announcer = holder.addComponent<TailAnnouncerPopup>();
    announcer.announceText = engine::Ref<engine::Text>(text);
    return announcer;
}

void TailAnnouncerPopup::Announce(const char* key) {
    engine::Text* text = announceText.get();
    if (!text) {
        engine::Debug::warning(engine::str("TailAnnouncerPopup has no text for \"", key, "\""));
        return;
    }
    // The texts are their own keys until the game is localised.
    text->setText(key);
    engine::Transform& t = text->transform();
    engine::killTweensOf(t);
    t.setLocalScale(glm::vec3(0.0f));
    // Linked to this popup, the callback may hold a plain `this` (small enough to live inside the callback,
    // so an announcement mid-chase allocates nothing): the tween dies without it if the popup goes first.
    engine::tweenLocalScale(t, glm::vec3(1.0f), popupDuration).setLink(*this).onComplete([this] {
        if (engine::Text* shown = announceText.get())
            engine::tweenLocalScale(shown->transform(), glm::vec3(0.0f), popupDuration).setDelay(delayTime);
    });
}

}  // namespace hideaway
