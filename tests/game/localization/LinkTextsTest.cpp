/*
 * Covers texts that lead to web addresses: a consent label with tappable areas and a button with
 * an address per platform. The tests build the widgets in code, send a click, and read the last
 * address given to Application::openURL. The consent label also picks its wording from its own
 * list of languages, using the language set on the localization manager, so that language must be
 * set before the component becomes active.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LinkTexts.h"
#include "game/localization/LocalizationManager.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

// A consent text over the whole 1080 x 1920 screen with one link 60 pixels tall across the middle.
class LinkTextTest : public ::testing::Test {
protected:
    LinkTextTest() { LocalizationManager::Init(); }

    TextWithUrl& Make(const char* language) {
        // The table is empty on purpose: the wording has to come from the component's own locales,
        // with just the language name taken from the manager.
        LocalizationManager::Instance()->SetTable({}, language);
        engine::Text& label = theme::Label("Consent", canvas.transform(), theme::Box::Fill(), "EDITOR TEXT");
        engine::GameObject& object = label.gameObject();
        engine::GameObject& link = theme::Node("Link", object.transform(),
                                               theme::Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f}));
        // Switched off while locales and links are filled in, so that the component finds them
        // when it is activated below.
        object.setActive(false);
        auto& withLinks = object.addComponent<TextWithUrl>();
        withLinks.locales = {{TextWithUrl::Locale::English, "ENGLISH"},
                             {TextWithUrl::Locale::Russian, "РУССКИЙ"}};
        withLinks.links = {{"https://example.org/privacy",
                            engine::Ref<engine::RectTransform>(link.getComponent<engine::RectTransform>())}};
        object.setActive(true);
        return withLinks;
    }

    // Declared before canvas, because members are initialised in this order and the canvas needs a
    // running engine.
    engine::Engine engine;
    engine::GameObject& canvas = theme::ScreenCanvas("Loading", nullptr, 1);
};

TEST_F(LinkTextTest, TheConsentShowsThePlayersLanguageOrKeepsItsContent) {
    const std::pair<const char*, const char*> cases[] = {
        {"English", "ENGLISH"}, {"Russian", "РУССКИЙ"}, {"German", "EDITOR TEXT"}};
    // German has no entry in locales, so that case must leave the label's first text untouched.
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        TextWithUrl& text = Make(language);
        EXPECT_EQ(text.text->text(), shown);
    }
}

// The link spans 930..990 pixels up the screen: a tap up to 25 pixels beside it still opens it.
TEST_F(LinkTextTest, ATapNearALinkOpensItAndOneFurtherOffDoesNot) {
    TextWithUrl& text = Make("English");
    const struct {
        float y;
        bool opens;
    } cases[] = {{960.0f, true}, {1010.0f, true}, {910.0f, true}, {1020.0f, false}, {900.0f, false}};
    // With the edge at 990, a tap at 1010 is 20 pixels off and opens the link, while 1020 is 30
    // off and does not. Below the link, 910 and 900 mirror this from the edge at 930.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        // Wipes the address left by the previous case; without it a tap that opens nothing would
        // still show the old one.
        engine::Application::openURL("");
        engine::PointerEventData tap;
        tap.position = {540.0f, c.y};
        text.onPointerClick(tap);
        EXPECT_EQ(engine::Application::lastOpenedURL(), c.opens ? "https://example.org/privacy" : "");
    }
}

TEST_F(LinkTextTest, AButtonWithAnAddressOpensItWhenPressed) {
    engine::Button& button = theme::Button("Policy", canvas.transform(), theme::Box::Fill(), "POLICY");
    auto& url = button.gameObject().addComponent<ButtonWithUrl>();
    url.urlAndroid = "https://example.org/android";
    url.urliOS = "https://example.org/ios";
    engine.tick(1.0f / 60.0f);
    button.onClick.raise();
    // The test host counts as the Android side, so the iOS address must stay unused.
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://example.org/android");
}

}  // namespace
}  // namespace hideaway
