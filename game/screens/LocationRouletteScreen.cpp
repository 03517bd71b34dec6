/*
 * Builds the roulette screen around a wheel of the given locations and announces when it is shown
 * or hidden. Create leaves the object active with its canvas disabled.
 */
#include "game/screens/LocationRouletteScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/widgets/Theme.h"
#include "game/widgets/UILocationsRoulette.h"

namespace hideaway {

LocationRouletteScreen& LocationRouletteScreen::Create(engine::Transform* parent,
                                                       const std::vector<std::string>& locationNames) {
    engine::GameObject& root = theme::ScreenCanvas("Location Roulette Screen", parent, 15);
    UILocationsRoulette::Create(root.transform(), locationNames);

    // The screen component is added while the root is inactive and wakes with it afterwards.
    root.setActive(false);
    auto& screen = root.addComponent<LocationRouletteScreen>();
    root.setActive(true);
    screen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return screen;
}

engine::Routine LocationRouletteScreen::Show() {
    // Raised at the call itself, before the base routine is made; Hide keeps the same order.
    EventScreenShow.raise();
    return Screen::Show();
}

engine::Routine LocationRouletteScreen::Hide() {
    EventScreenHide.raise();
    return Screen::Hide();
}

}  // namespace hideaway
