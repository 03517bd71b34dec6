#include "game/screens/LocationRouletteScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Theme.h"

namespace hideaway {

LocationRouletteScreen& LocationRouletteScreen::Create(engine::Transform* parent,
                                                       const std::vector<std::string>& locationNames) {
    using theme::Box;
    engine::GameObject& root = theme::ScreenCanvas("Location Roulette Screen", parent, 15);
    theme::Panel("Backdrop", root.transform(), Box::Fill(), theme::Shade, 0.0f).raycastTarget = false;
    theme::Label("Wheel Title", root.transform(), Box::At({0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 140.0f}),
                 "CHOOSING LOCATION", theme::HeadingSize);
    (void)locationNames;

    root.setActive(false);
    auto& screen = root.addComponent<LocationRouletteScreen>();
    root.setActive(true);
    screen.DisableScreen();
    return screen;
}

engine::Routine LocationRouletteScreen::Show() {
    EventScreenShow.raise();
    return Screen::Show();
}

engine::Routine LocationRouletteScreen::Hide() {
    EventScreenHide.raise();
    return Screen::Hide();
}

}  // namespace hideaway
