#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace hideaway {

enum class SimDevice : int32_t { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

// A phone with a notch or a camera cut-out, for trying the layout on a desktop: its screen in pixels and its
// safe area as fractions of the screen, upright and on its side.
struct SimulatedDevice {
    const char* name;
    SimDevice id;
    glm::ivec2 resolution;
    glm::vec4 portrait;  // x, y, width, height; y from the bottom
    glm::vec4 landscape;
};

const std::vector<SimulatedDevice>& SimulatedDevices();
// By name, ignoring case ("iPhoneX"); none for an unknown name.
const SimulatedDevice* FindSimulatedDevice(std::string_view name);
// The device's safe area in pixels on a screen of `screen` pixels: upright when the screen is taller than
// wide.
glm::vec4 SimulatedSafeArea(const SimulatedDevice& device, glm::vec2 screen);

// Fits its UI panel inside the part of the screen that no notch or rounded corner covers, once, when it
// wakes.
class SafeZone : public engine::Component {
public:
    bool conformX = true;
    bool conformY = true;
    bool logging = false;

    glm::vec4 lastSafeArea{0.0f};
    glm::ivec2 lastScreenSize{0};

    // Moves every child of a screen canvas onto one safe panel; full-screen backdrops stay where they are.
    static SafeZone& WrapChildren(engine::GameObject& canvas);

    void awake() override;
    // Applies the current safe area again.
    void InitializeSize();
    // Sets the panel's anchors from a safe area in pixels on a screen of `screen` pixels.
    void ApplySafeArea(glm::vec4 area, glm::vec2 screen);

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

// Fits the game's screen canvases (the screens, the HUD, the announcements and notices) to the safe area.
void FitScreensToSafeArea();

// The backdrop behind the bottom banner: it hides itself, the banner draws its own.
class BehindBannerImage : public engine::Component {
public:
    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
