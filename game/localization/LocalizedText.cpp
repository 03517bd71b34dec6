/*
 * Translates a label from its remembered key and refits it, once at the start and again on each
 * language change. Attach and awake both lead to Apply, and the applied flag spares awake a second
 * pass.
 */
#include "game/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFit.h"

namespace hideaway {

LocalizedText& LocalizedText::Attach(engine::Text& text, std::string_view key) {
    // Taken before the component wakes and translates the text in place.
    const std::string chosen = key.empty() ? text.text() : std::string(key);
    auto& localized = text.gameObject().addComponent<LocalizedText>();
    localized.key = chosen;
    localized.Apply();
    return localized;
}

void LocalizedText::awake() {
    languageChanged = LocalizationManager::EventLanguageChanged.subscribe([this] { Apply(); });
    if (!applied) Apply();
}

void LocalizedText::Apply() {
    engine::Text* text = gameObject().getComponent<engine::Text>();
    if (!text) return;
    if (key.empty()) key = text->text();
    // Remembered once, because SetFittedText overwrites fontSize; reading it again would start the
    // next language from an already shrunken size.
    if (designedSize <= 0) designedSize = text->fontSize;
    applied = true;
    SetFittedText(*text, Localize(key), designedSize);
}

}  // namespace hideaway
