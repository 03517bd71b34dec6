/*
 * Ties saving to app and round events: awake subscribes once to each, and every callback just
 * calls PlayerPrefs::save.
 */
#include "game/loading/ApplicationWatcher.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/events/RoundEvents.h"

namespace hideaway {

void ApplicationWatcher::awake() {
    screenNeverSleeps = true;
    // Only losing focus saves; regaining it does nothing. Pause works likewise.
    focus = engine::Application::focusChanged.subscribe([](bool focused) {
        if (!focused) engine::PlayerPrefs::save();
    });
    pause = engine::Application::pauseChanged.subscribe([](bool paused) {
        if (paused) engine::PlayerPrefs::save();
    });
    quit = engine::Application::quitting.subscribe([] { engine::PlayerPrefs::save(); });
    // The result stages save what the round decided; the menu that follows saves the reward collected since.
    auto save = [] { engine::PlayerPrefs::save(); };
    // The lambda captures nothing, so one copy per event will do and no callback touches this
    // component.
    menu = RoundEvents::MenuStageStart.subscribe(save);
    win = RoundEvents::WinStageStart.subscribe(save);
    lose = RoundEvents::LoseStageStart.subscribe(save);
    tailsWin = RoundEvents::TailsWinStageStart.subscribe(save);
    tailsLose = RoundEvents::TailsLoseStageStart.subscribe(save);
}

}  // namespace hideaway
