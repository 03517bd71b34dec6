#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/StaticEvent.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The app as the operating system sees it: network reachability, focus, pause and quit, opening links.
class Application {
public:
    static NetworkReachability internetReachability();
    static bool isInternetReachable() { return internetReachability() != NetworkReachability::NotReachable; }
    // --offline: the game behaves as if no network were there.
    static void setOfflineForced(bool offline);
    // Tests pin the answer; std::nullopt-like reset with clearReachabilityOverride.
    static void overrideReachability(NetworkReachability reachability);
    static void clearReachabilityOverride();

    static bool isFocused();
    static bool isPaused();
    // Raised by the platform layer (the window) or by tests.
    static void notifyFocus(bool focused);
    static void notifyPause(bool paused);
    static void notifyQuit();

    static inline StaticEvent<bool> focusChanged;
    static inline StaticEvent<bool> pauseChanged;
    static inline StaticEvent<> quitting;
    // The phone's back button, Escape on a desktop.
    static void notifyBack();
    static inline StaticEvent<> backPressed;

    // The system's preferred locale as it spells it ("de", "pt_BR"); empty when it names none.
    static std::string preferredLocale();

    // The part of a screen of `screen` pixels that no notch or rounded corner covers: (x, y, width, height)
    // in pixels from the lower left. SDL 2 knows no safe area, so this is the whole screen unless a simulated
    // device gave its own.
    static glm::vec4 safeArea(glm::ivec2 screen);
    // A simulated device's safe area as fractions of the screen (x, y, width, height); none: the whole
    // screen.
    static void setSimulatedSafeArea(std::optional<glm::vec4> fractions);

    // Records the request; with a window on a real display the system opens it (never through a shell).
    static void openURL(const std::string& url);
    static const std::string& lastOpenedURL();
};

}  // namespace engine
