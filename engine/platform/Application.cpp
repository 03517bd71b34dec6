/*
 * Keeps the process-wide application state and answers questions about network reachability,
 * focus, pause, locale, safe area and opened addresses. It all sits in one AppState behind
 * state(), which takes no lock. The notify methods feed platform events in: focus and pause are
 * stored and then raised to listeners, while quit and back are only raised. Overrides set here
 * take precedence over what the system reports.
 */
#include "engine/platform/Application.h"
#include "engine/core/StaticState.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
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
    std::optional<std::chrono::steady_clock::time_point> interfacesCheckedAt;
    bool interfaceUp = false;
};

AppState& state() {
    static AppState s;
    // Registered once, on the first call. The reset assigns over the same object, so references
    // handed out by state() stay valid.
    static StaticReset reset{[] { s = AppState{}; }};
    return s;
}

// An interface with an address that is up, running and not the loopback counts as a network. Asked with
// ioctls into a buffer of our own, so the question costs no allocation (getifaddrs allocates for its list).
bool hasNetworkInterface() {
    // The socket is only a handle for the ioctls; nothing is sent through it.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    std::array<ifreq, 64> requests{};
    ifconf list{};
    list.ifc_len = static_cast<int>(sizeof(requests));
    list.ifc_req = requests.data();
    bool found = false;
    if (::ioctl(fd, SIOCGIFCONF, &list) == 0) {
        // The kernel rewrites ifc_len to the bytes it filled: with 40-byte entries, 80 means two
        // interfaces. Those past the 64th are not looked at.
        const size_t count = std::min(requests.size(), static_cast<size_t>(list.ifc_len) / sizeof(ifreq));
        for (size_t i = 0; i < count && !found; ++i) {
            // Works on a copy because the flags overwrite the address, which shares a union with
            // them; the name stays and selects the interface.
            ifreq flags = requests[i];
            if (::ioctl(fd, SIOCGIFFLAGS, &flags) != 0) continue;
            const unsigned f = static_cast<unsigned short>(flags.ifr_flags);
            found = (f & IFF_UP) && (f & IFF_RUNNING) && !(f & IFF_LOOPBACK);
        }
    }
    ::close(fd);
    return found;
}

}  // namespace

NetworkReachability Application::internetReachability() {
    // Offline beats the override, so clearing or setting an override changes nothing while offline
    // is forced.
    if (state().offline) return NetworkReachability::NotReachable;
    if (state().forced) return *state().forced;
    // Buttons ask every frame; the interfaces are asked at most once a second (a system call and a netlink
    // exchange that allocates each time).
    const auto now = std::chrono::steady_clock::now();
    AppState& s = state();
    // An answer from 10.0 s still serves at 10.4 s and is renewed at 11.0 s. A failed query is
    // kept as "down" just as long.
    if (!s.interfacesCheckedAt || now - *s.interfacesCheckedAt >= std::chrono::seconds(1)) {
        s.interfaceUp = hasNetworkInterface();
        s.interfacesCheckedAt = now;
    }
    return s.interfaceUp ? NetworkReachability::ReachableViaLocalAreaNetwork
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

// Stored before raising, so a listener that calls isFocused() sees the new value. Repeating the
// same value raises again.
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

// Language "en" with country "US" gives "en_US", without a country "en"; the result is empty when
// SDL reports no locale.
std::string Application::preferredLocale() {
    std::string locale;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            locale = locales[0].language;
            if (locales[0].country) locale += std::string("_") + locales[0].country;
        }
        // The strings belong to this block, so they are copied before it is freed.
        SDL_free(locales);
    }
    return locale;
}

glm::vec4 Application::safeArea(glm::ivec2 screen) {
    const glm::vec2 size(screen);
    const std::optional<glm::vec4>& f = state().simulatedSafeArea;
    if (!f) return {0.0f, 0.0f, size.x, size.y};
    // Fractions (0, 0.05, 1, 0.9) on a 1000 by 2000 screen give (0, 100, 1000, 1800).
    return {f->x * size.x, f->y * size.y, f->z * size.x, f->w * size.y};
}

void Application::setSimulatedSafeArea(std::optional<glm::vec4> fractions) {
    if (fractions) *fractions = glm::clamp(*fractions, glm::vec4(0.0f), glm::vec4(1.0f));
    state().simulatedSafeArea = fractions;
}

void Application::openURL(const std::string& url) {
    // Recorded before the driver check, so lastOpenedURL() reports it even if nothing opens.
    state().lastUrl = url;
    Debug::log(str("Opening ", url));
    // Only a game a person watches hands the address on: tests and offscreen captures just record it.
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;
    if (SDL_OpenURL(url.c_str()) != 0) Debug::warning(str("Cannot open ", url, " (", SDL_GetError(), ")"));
}

// The reference follows the live state: the next openURL() changes it, so copy it to keep it.
const std::string& Application::lastOpenedURL() {
    return state().lastUrl;
}

}  // namespace engine
