/*
 * Shows the menu and, every so many played games, offers the welcome-back popup. The start event
 * is raised before the popup is considered, so listeners have handled the menu by then. The game
 * count at the last offer lives in the stage object and starts afresh with each launch.
 */
#include "game/stages/MenuStage.h"

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/camera/CameraSystem.h"
#include "game/common/GameCounter.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

namespace {

// Once per process, when the menu stage is first made.
void NoteFirstLaunch() {
    // The static initializer runs the check once, however many menu stages are made.
    static const bool noted = [] {
        if (!engine::PlayerPrefs::hasKey(MenuStage::PREF_FIRST_TIME)) {
            engine::PlayerPrefs::setInt(MenuStage::PREF_FIRST_TIME, 1);
            engine::Debug::log("First time app launch");
        } else {
            engine::Debug::log("Not first time app launch");
        }
        return true;
    }();
    (void)noted;
}

}  // namespace

MenuStage::MenuStage() {
    NoteFirstLaunch();
    engine::Debug::debug("MenuStage ctor!");
}

void MenuStage::StartStage() {
    if (CameraSystem* cameras = CameraSystem::Current()) cameras->ActivateDefaultCamera();
    EventStageStart.raise();
    TryToShowWelcomeBack();
}

void MenuStage::TryToShowWelcomeBack() {
    const int capping = RemoteValue::GetInt(RemoteKeys::SessionMoneyOfferCapping,
                                            DefaultRemoteConfigValues::WelcomeBackRewardCapping);
    engine::Debug::debug(engine::str("Welcome back capping: ", capping));
    const GameCounter* counter = GameCounter::Current();
    const int played = counter ? counter->PlayedGameCount() : 0;
    // The first menu start only sets the base. With a capping of 3 and 10 games played, nothing
    // happens at 10; the offer comes due at 13 and next at 16. A capping of 0 makes it due at
    // every menu start.
    if (lastShownRound == -1) lastShownRound = played;
    if (played - lastShownRound < capping) return;
    const bool show =
        RemoteValue::GetBool(RemoteKeys::SessionMoneyOffer, DefaultRemoteConfigValues::ShowWelcomeBackReward);
    // The base moves even when the offer is switched off, so turning it on later waits for a full
    // new interval.
    lastShownRound = played;
    if (show) {
        if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch("WelcomeBack");
    }
}

}  // namespace hideaway
