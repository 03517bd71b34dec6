#include "engine/platform/Application.h"
#include "engine/core/StaticState.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include <SDL2/SDL.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct AppState {
    bool offline = false;
    std::optional<NetworkReachability> forced;
    bool focused = true;
    bool paused = false;
    std::string lastUrl;
    std::optional<glm::vec4> simulatedSafeArea;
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

void Application::notifyBack() {
    backPressed.raise();
}

std::string Application::preferredLocale() {
    std::string locale;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            locale = locales[0].language;
            if (locales[0].country) locale += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    return locale;
}

glm::vec4 Application::safeArea(glm::ivec2 screen) {
    const glm::vec2 size(screen);
    const std::optional<glm::vec4>& f = state().simulatedSafeArea;
    if (!f) return {0.0f, 0.0f, size.x, size.y};
    return {f->x * size.x, f->y * size.y, f->z * size.x, f->w * size.y};
}

void Application::setSimulatedSafeArea(std::optional<glm::vec4> fractions) {
    if (fractions) *fractions = glm::clamp(*fractions, glm::vec4(0.0f), glm::vec4(1.0f));
    state().simulatedSafeArea = fractions;
}

void Application::openURL(const std::string& url) {
    state().lastUrl = url;
    Debug::log(str("Opening ", url));
    // Only a game a person watches hands the address on: tests and offscreen captures just record it.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;
    if (SDL_OpenURL(url.c_str()) != 0) Debug::warning(str("Cannot open ", url, " (", SDL_GetError(), ")"));
}

const std::string& Application::lastOpenedURL() {
    return state().lastUrl;
}

}  // namespace engine
