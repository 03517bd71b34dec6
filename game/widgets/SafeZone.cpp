/*
 * Keeps screen content clear of notches by putting it on a panel whose anchors match the safe
 * area. FitScreensToSafeArea picks canvases by object name, WrapChildren moves their content onto
 * a new panel, and the SafeZone added there sets the anchors when it wakes. Fractions of the
 * screen are used as anchors, so the result doesn't depend on canvas units. The simulated devices
 * stand apart from this path: they are a fixed table plus helpers that find an entry and turn its
 * fractions into pixels.
 */
#include "game/widgets/SafeZone.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace hideaway {

const std::vector<SimulatedDevice>& SimulatedDevices() {
    // Built on the first call and kept for the life of the program, so the pointers that
    // FindSimulatedDevice returns stay valid.
    static const std::vector<SimulatedDevice> devices = {
        {"iPhoneX",
         SimDevice::iPhoneX,
         {1125, 2436},
         {0.0f, 0.04187192f, 1.0f, 0.9039409f},
         {0.054187194f, 0.056f, 0.89162564f, 0.944f}},
        {"iPhoneXsMax",
         SimDevice::iPhoneXsMax,
         {1242, 2688},
         {0.0f, 0.03794643f, 1.0f, 0.9129464f},
         {0.04910714f, 0.050724637f, 0.90178573f, 0.9492754f}},
        {"Pixel3XL_LSL",
         SimDevice::Pixel3XL_LSL,
         {1440, 2960},
         {0.0f, 0.0f, 1.0f, 0.94222975f},
         {0.0f, 0.0f, 0.94222975f, 1.0f}},
        {"Pixel3XL_LSR",
         SimDevice::Pixel3XL_LSR,
         {1440, 2960},
         {0.0f, 0.0f, 1.0f, 0.94222975f},
         {0.05777027f, 0.0f, 0.94222975f, 1.0f}},
    };
    return devices;
}

const SimulatedDevice* FindSimulatedDevice(std::string_view name) {
    const auto same = [name](const char* other) {
        const std::string_view o(other);
        // The size test must come first, because std::equal reads as many characters from name as
        // o has. The casts matter too: std::tolower is undefined for negative char values.
        return o.size() == name.size() && std::equal(o.begin(), o.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const SimulatedDevice& device : SimulatedDevices()) {
        if (same(device.name)) return &device;
    }
    return nullptr;
}

glm::vec4 SimulatedSafeArea(const SimulatedDevice& device, glm::vec2 screen) {
    // A square screen counts as landscape. For iPhoneX at 1125 x 2436 the portrait fractions give
    // y = 102 and height = 2202, which leaves 132 pixels free at the top.
    const glm::vec4 f = screen.x < screen.y ? device.portrait : device.landscape;
    return {f.x * screen.x, f.y * screen.y, f.z * screen.x, f.w * screen.y};
}

// Call it once per canvas: a second call would put the first panel inside a new one and inset the
// content twice.
SafeZone& SafeZone::WrapChildren(engine::GameObject& canvas) {
    engine::GameObject& panel = engine::createStretchedUIObject("Safe Area", &canvas.transform());
    // A copy of the list, since setParent changes the canvas's children during the loop. The new
    // panel is already among them and has to be skipped.
    std::vector<engine::Transform*> children = canvas.transform().children();
    for (engine::Transform* child : children) {
        if (child == &panel.transform()) continue;
        const auto* rect = child->gameObject().getComponent<engine::RectTransform>();
        // A backdrop needs both an Image and anchors spanning the whole parent. A stretched object
        // without an Image is moved like other content.
        const bool backdrop = rect && child->gameObject().getComponent<engine::Image>() &&
                              rect->anchorMin() == glm::vec2(0.0f) && rect->anchorMax() == glm::vec2(1.0f);
        if (backdrop) continue;
        child->setParent(&panel.transform(), false);
    }
    // Backdrops stay behind everything else.
    panel.transform().setSiblingIndex(canvas.transform().childCount() - 1);
    return panel.addComponent<SafeZone>();
}

void SafeZone::awake() {
    if (!gameObject().getComponent<engine::RectTransform>()) {
        engine::Debug::error("Cannot apply safe area - no RectTransform found on " + gameObject().name());
        engine::destroy(*this);
        return;
    }
    InitializeSize();
}

void SafeZone::InitializeSize() {
    const glm::vec2 screen = engine::UIInput::currentScreenSize();
    ApplySafeArea(engine::Application::safeArea(glm::ivec2(screen)), screen);
}

void SafeZone::ApplySafeArea(glm::vec4 area, glm::vec2 screen) {
    auto* panel = gameObject().getComponent<engine::RectTransform>();
    // Written as negated comparisons so that NaN is rejected along with zero and negative sizes,
    // before the divisions below.
    if (!panel || !(screen.x > 0.0f) || !(screen.y > 0.0f)) return;
    // Records the area as it was passed in, before an axis that doesn't conform is widened to the
    // full screen.
    lastSafeArea = area;
    lastScreenSize = glm::ivec2(screen);
    if (!conformX) {
        area.x = 0.0f;
        area.z = screen.x;
    }
    if (!conformY) {
        area.y = 0.0f;
        area.w = screen.y;
    }
    // The area holds a corner and a size, so the far anchor needs their sum. With y = 102 and
    // height = 2202 on 2436 pixels, the panel runs from about 0.042 to 0.946 of the height.
    panel->setAnchorMin({area.x / screen.x, area.y / screen.y});
    panel->setAnchorMax({(area.x + area.z) / screen.x, (area.y + area.w) / screen.y});
    if (logging) {
        engine::Debug::log(engine::str("New safe area applied to ", gameObject().name(), ": x=", area.x,
                                       ", y=", area.y, ", w=", area.z, ", h=", area.w,
                                       " on full extents w=", screen.x, ", h=", screen.y));
    }
}

void FitScreensToSafeArea() {
    static const std::string_view fitted[] = {"Start Screen",  "Location Roulette Screen",
                                              "Roll Screen",   "Hide Screen",
                                              "Seek Screen",   "Win Screen",
                                              "Lose Screen",   "Tails Screen",
                                              "Shop Screen",   "HUD",
                                              "Announcements", "Notices"};
    for (engine::Canvas* canvas : engine::Engine::get().findObjectsOfType<engine::Canvas>(true)) {
        engine::GameObject& object = canvas->gameObject();
        if (object.transform().parent() &&
            object.transform().parent()->gameObject().getComponent<engine::Canvas>())
            continue;
        // The match is exact and case-sensitive, so a renamed or new screen is fitted only if its
        // name is in the list above.
        if (std::find(std::begin(fitted), std::end(fitted), object.name()) != std::end(fitted))
            SafeZone::WrapChildren(object);
    }
}

void BehindBannerImage::awake() {
    gameObject().setActive(false);
}

}  // namespace hideaway
