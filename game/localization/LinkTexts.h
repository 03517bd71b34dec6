#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace hideaway {

// The consent text: shown in the player's language when it has a version of it, with links that a tap on or
// near them opens.
class TextWithUrl : public engine::Component, public engine::PointerHandler {
public:
    enum class Locale { English = 0, Russian = 1 };
    struct Localization {
        Locale locale;
        std::string text;
    };
    // Where a link's words lie on the text, and the address it opens.
    struct Link {
        std::string url;
        engine::Ref<engine::RectTransform> area;
    };
    // A tap this many pixels above or below a link still opens it.
    static constexpr int Reach = 25;

    engine::Ref<engine::Text> text;
    std::vector<Localization> locales;
    std::vector<Link> links;

    // "English", "Russian" (ignoring case); none for a language the text has no version for.
    static std::optional<Locale> ParseLocale(const std::string& language);

    void awake() override;
    uint32_t pointerEvents() const override { return engine::PointerClick; }
    void onPointerClick(const engine::PointerEventData& e) override;
    // The address of the link at a screen point, or an empty string.
    std::string LinkAt(glm::vec2 point) const;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

// Opens an address when its button is pressed: the Android one on Android and on a desktop, the iOS one on
// iOS.
class ButtonWithUrl : public engine::Component {
public:
    std::string urliOS;
    std::string urlAndroid;
    engine::Ref<engine::Button> button;

    void start() override;
    void onDestroy() override { click.reset(); }
    void OpenUrl() const;

private:
    engine::Subscription click;
};

}  // namespace hideaway
