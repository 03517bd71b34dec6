/*
 * Builds the status layer for the draw phase and keeps its one line of text in step with events.
 * Create assembles a hidden canvas with a spinner and a label. Show puts up the first message and
 * listens for the event that swaps in the second, and Hide drops that listener.
 */
#include "game/screens/RollScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/common/CharactersSpawner.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextFit.h"
#include "game/ui/transitions/SpinImage.h"
#include "game/widgets/Theme.h"

namespace hideaway {

RollScreen& RollScreen::Create(engine::Transform* parent) {
    using theme::Box;
    engine::GameObject& root = theme::ScreenCanvas("Roll Screen", parent, 15);
    engine::Image& pill =
        theme::Panel("Status Panel", root.transform(),
                     Box::At({0.5f, 1.0f}, {0.0f, -170.0f}, {980.0f, 150.0f}), theme::PanelDark, 75.0f);
    pill.raycastTarget = false;
    pill.shadowOffset = theme::ShadowOffset;
    // Turns about its centre while the characters gather and the hunter is drawn.
    SpinImage& spinner = SpinImage::Create(
        pill.transform(), Box{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}, {80.0f, 0.0f}, {100.0f, 100.0f}},
        270.0f);
    spinner.gameObject().setName("Status Spinner");
    spinner.gameObject().getComponent<engine::Image>()->color = theme::Yellow;
    // The label is as wide as the pill less 150 units and sits 50 to the right: of 980 units it
    // spans 125 to 955, leaving the left end to the spinner.
    engine::Text& status =
        theme::Label("Status Text", pill.transform(),
                     Box{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50.0f, 0.0f}, {-150.0f, 0.0f}},
                     Localized(FindingPlayersKey), theme::BodySize + 12);

    // Switched off while the component is added, so that statusText is set before the screen
    // awakes.
    root.setActive(false);
    auto& screen = root.addComponent<RollScreen>();
    screen.statusText = engine::Ref<engine::Text>(status);
    root.setActive(true);
    screen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return screen;
}

std::string RollScreen::Localized(std::string_view key) {
    return Localize(key);
}

void RollScreen::SetStatus(std::string_view key) {
    if (engine::Text* text = statusText.get()) SetFittedText(*text, Localized(key), theme::BodySize + 12);
}

engine::Routine RollScreen::Show() {
    SetStatus(FindingPlayersKey);
    // Held until Hide resets it, so after a HideThenShow change the event no longer touches this
    // label.
    allDummiesSpawned =
        CharactersSpawner::EventAllDummiesSpawned.subscribe([this] { SetStatus(ChoosingHunterKey); });
    return Screen::Show();
}

engine::Routine RollScreen::Hide() {
    allDummiesSpawned.reset();
    return Screen::Hide();
}

}  // namespace hideaway
