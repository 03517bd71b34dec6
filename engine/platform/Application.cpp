#include "engine/platform/Application.h"
#include "engine/core/StaticState.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <optional>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct AppState {
    bool offline = false;
    std::optional<NetworkReachability> forced;
    bool focused = true;
    bool paused = false;
    std::string lastUrl;
};

AppState& state() {
    static AppState s;
    static StaticReset reset{[] { s = AppState{}; }};
    return s;
}

// Any interface that is up, running and not the loopback counts as a network.
bool hasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            found = true;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

NetworkReachability Application::internetReachability() {
    if (state().offline) return NetworkReachability::NotReachable;
    if (state().forced) return *state().forced;
    return hasNetworkInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

void Application::setOfflineForced(bool offline) {
    state().offline = offline;
}
void Application::overrideReachability(NetworkReachability reachability) {
    state().forced = reachability;
}
void Application::clearReachabilityOverride() {
    state().forced.reset();
}

bool Application::isFocused() {
    return state().focused;
}
bool Application::isPaused() {
    return state().paused;
}

void Application::notifyFocus(bool focused) {
    state().focused = focused;
    focusChanged.raise(focused);
}

void Application::notifyPause(bool paused) {
    state().paused = paused;
    pauseChanged.raise(paused);
}

void Application::notifyQuit() {
    quitting.raise();
}

void Application::openURL(const std::string& url) {
    state().lastUrl = url;
    Debug::log(str("Opening ", url));
}

const std::string& Application::lastOpenedURL() {
    return state().lastUrl;
}

}  // namespace engine
