/*
 * Shows two announcements by scaling a text up from nothing and back down again. Each popup is a
 * component on its text's own object, finds that text when it wakes, and then reacts to stage
 * start events. The hunter's stays up until the seek stage starts, while the hiding player's goes
 * away by itself after a delay.
 */
#include "game/ui/popups/Announcers.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/ui/popups/HideStageHunterPopup.h"
#include "game/ui/popups/HideStagePlayerPopup.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// Big bold type with a heavy rim, centred high on the screen, over the level.
engine::Text& Announcement(std::string name, engine::Transform& canvas, TextKey words, int size) {
    engine::Text& text =
        theme::Label(std::move(name), canvas,
                     theme::Box::At({0.5f, 1.0f}, {0.0f, -520.0f}, {1040.0f, 260.0f}), words, size);
    text.raycastTarget = false;
    text.outlineColor = theme::Outline;
    text.outlineWidth = 8.0f;
    text.shadowOffset = 8.0f;
    // Starts at zero scale and switched off, the state a finished hide also leaves, so Show can
    // grow it from nothing.
    text.transform().setLocalScale({0.0f, 0.0f, 0.0f});
    text.setEnabled(false);
    return text;
}

// Returns an empty reference when the object has no text. Both awake methods then stop before
// subscribing, so no stage event reaches that popup.
engine::Ref<engine::Text> FindText(engine::Component& announcer) {
    engine::Text* text = announcer.getComponent<engine::Text>();
    if (!text) {
        engine::Debug::error(
            engine::str("Announcer '", announcer.gameObject().name(), "' has no text; it stays silent"));
    }
    return engine::Ref<engine::Text>(text);
}

}  // namespace

void BuildAnnouncers(engine::Transform& canvas) {
    HideStagePlayerPopup::Create(canvas);
    HideStageHunterPopup::Create(canvas);
}

// ---- the hunter's
// ----------------------------------------------------------------------------------------------

HideStageHunterPopup& HideStageHunterPopup::Create(engine::Transform& canvas) {
    engine::Text& text = Announcement("Hunter Announcement", canvas, TextKey("THE PROPS ARE HIDING..."), 64);
    // The text is already on the object when the popup is added, because awake looks for it there.
    return text.gameObject().addComponent<HideStageHunterPopup>();
}

void HideStageHunterPopup::awake() {
    text = FindText(*this);
    if (!text) return;
    hideStart = HideStageBot::EventStageStart.subscribe([this] { Show(); });
    seekStart = SeekStagePlayer::EventStageStart.subscribe([this] { Hide(); });
}

void HideStageHunterPopup::Show() {
    if (!text) return;
    // Stops a shrink still under way, so two tweens don't pull the same scale in opposite
    // directions. The growth goes on from the current size.
    engine::killTweensOf(transform());
    text->setEnabled(true);
    engine::tweenLocalScale(transform(), {1.0f, 1.0f, 1.0f}, popUpTime);
}

void HideStageHunterPopup::Hide() {
    if (!text) return;
    engine::killTweensOf(transform());
    engine::tweenLocalScale(transform(), {0.0f, 0.0f, 0.0f}, popUpTime).onComplete([this] {
        // The text is switched off only once it has shrunk, and is checked again because it may
        // have gone in the meantime.
        if (text) text->setEnabled(false);
    });
}

// ---- the hiding player's
// ---------------------------------------------------------------------------------------

HideStagePlayerPopup& HideStagePlayerPopup::Create(engine::Transform& canvas) {
    engine::Text& text = Announcement("Hide Announcement", canvas, TextKey("HIDE!"), 180);
    return text.gameObject().addComponent<HideStagePlayerPopup>();
}

void HideStagePlayerPopup::awake() {
    text = FindText(*this);
    if (!text) return;
    hideStart = HideStagePlayer::EventStageStart.subscribe([this] { Show(); });
}

void HideStagePlayerPopup::Show() {
    if (!text) return;
    engine::killTweensOf(transform());
    text->setEnabled(true);
    // The shrink is chained to the end of the growth and waits delayTime first. If popUpTime were
    // 0.5 and delayTime 2, the word would be gone 3 seconds after the start.
    engine::tweenLocalScale(transform(), {1.0f, 1.0f, 1.0f}, popUpTime).onComplete([this] {
        engine::tweenLocalScale(transform(), {0.0f, 0.0f, 0.0f}, popUpTime)
            .setDelay(delayTime)
            .onComplete([this] {
                if (text) text->setEnabled(false);
            });
    });
}

}  // namespace hideaway
