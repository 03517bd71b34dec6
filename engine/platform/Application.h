#pragma once

#include <string>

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

    // Records the request; a desktop build hands it to the system browser when one is there.
    static void openURL(const std::string& url);
    static const std::string& lastOpenedURL();
};

}  // namespace engine
