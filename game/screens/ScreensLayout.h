#pragma once

#include <string>
#include <vector>

namespace hideaway {

class ScreenManager;

// Every screen of the game scene, each on its own hidden canvas, the HUD canvas above them (round timer, hide
// button, hint hand), the joystick, and the screen manager that switches between them. The canvases are
// switched off directly, not through the screens: a background load builds the scene before anything awakes.
ScreenManager& BuildScreens(const std::vector<std::string>& locationNames);

}  // namespace hideaway
