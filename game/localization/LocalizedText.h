#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}

namespace hideaway {

// A text key written at the place that shows it, as TextKey("PLAY"). A test finds every key written this way
// or passed to Localize and checks that every table has it.
struct TextKey {
    constexpr explicit TextKey(std::string_view k) : key(k) {}
    std::string_view key;
};

// Keeps the UI text of its object in the current language: the translation of `key`, or of the text's own
// content when the key is empty, shrunk to fit its rectangle. It translates when its object first wakes and
// again whenever the language changes.
class LocalizedText : public engine::Component {
public:
    std::string key;
    // The size the layout was made for; 0 takes the text's size when it is first translated.
    int designedSize = 0;

    // Adds the component and translates at once, so that a screen built now shows its language now.
    static LocalizedText& Attach(engine::Text& text, std::string_view key);

    void awake() override;
    void onDestroy() override { languageChanged.reset(); }
    void Apply();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    bool applied = false;
    engine::Subscription languageChanged;
};

}  // namespace hideaway
