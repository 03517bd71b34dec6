#include "game/loading/ApplicationWatcher.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"

namespace hideaway {

void ApplicationWatcher::awake() {
    screenNeverSleeps = true;
    focus = engine::Application::focusChanged.subscribe([](bool focused) {
        if (!focused) engine::PlayerPrefs::save();
    });
    pause = engine::Application::pauseChanged.subscribe([](bool paused) {
        if (paused) engine::PlayerPrefs::save();
    });
    quit = engine::Application::quitting.subscribe([] { engine::PlayerPrefs::save(); });
}

}  // namespace hideaway
