/*
 * Picks the consent text for the current language and turns presses into opened web addresses.
 * Waking selects the text once, from the language the localisation manager reports at that moment;
 * a later language change does not reach it. Taps are matched against link rectangles in screen
 * space, while the button version listens to its button's click event.
 */
#include "game/localization/LinkTexts.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace hideaway {

std::optional<TextWithUrl::Locale> TextWithUrl::ParseLocale(const std::string& language) {
    std::string lower(language);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "english") return Locale::English;
    if (lower == "russian") return Locale::Russian;
    return std::nullopt;
}

void TextWithUrl::awake() {
    if (!text) text = engine::Ref<engine::Text>(getComponent<engine::Text>());
    const LocalizationManager* manager = LocalizationManager::Instance();
    const std::optional<Locale> locale =
        ParseLocale(manager ? manager->Language() : std::string(LocalizationManager::FallbackLanguage));
    if (locale) {
        for (const Localization& l : locales) {
            if (l.locale != *locale) continue;
            if (engine::Text* t = text.get()) t->setText(l.text);
            return;
        }
    }
    // Reached when the language is neither of the two known ones or the list has no entry for it;
    // the label then keeps the text it already had.
    engine::Debug::warning("Missing locale in GDPR!");
}

std::string TextWithUrl::LinkAt(glm::vec2 point) const {
    for (const Link& link : links) {
        if (const engine::RectTransform* area = link.area.get()) {
            if (area->screenRect().contains(point)) return link.url;
        }
    }
    return {};
}

void TextWithUrl::onPointerClick(const engine::PointerEventData& e) {
    // Fingers are wide and the words small: look from above the finger to below it, nearest the top first.
    for (int i = -Reach / 5; i <= Reach / 5; ++i) {
        // With Reach at 25, i runs from -5 to 5: eleven probes 5 pixels apart, from 25 above the
        // tap to 25 below, and the first link hit wins.
        const std::string url = LinkAt(e.position - glm::vec2(0.0f, 5.0f * static_cast<float>(i)));
        if (!url.empty()) {
            engine::Application::openURL(url);
            return;
        }
    }
}

void ButtonWithUrl::start() {
    if (!button) button = engine::Ref<engine::Button>(getComponent<engine::Button>());
    // The handler captures this, so the subscription is kept in a member and released in
    // onDestroy.
    if (engine::Button* b = button.get()) click = b->onClick.subscribe([this] { OpenUrl(); });
}

void ButtonWithUrl::OpenUrl() const {
#if defined(__APPLE__)
    engine::Debug::log("<color=purple>Open url for iOS: " + urliOS + "</color>");
    if (!urliOS.empty()) engine::Application::openURL(urliOS);
#else
    if (urlAndroid.empty()) return;
    engine::Debug::log("<color=purple>Open url for Android: " + urlAndroid + "</color>");
    engine::Application::openURL(urlAndroid);
#endif
}

}  // namespace hideaway
