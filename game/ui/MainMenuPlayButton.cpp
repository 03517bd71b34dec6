/*
 * Turns presses on the main menu's three buttons into the start of a round. Plain play and play as
 * hunter both end in GoToTheRound, the latter after a rewarded video, while the tails button loads
 * its level through LevelChanger. The three handlers share the started flag, which lets one press
 * through at a time, and turn the buttons off together. A cancelled video undoes both, so the
 * player can choose again.
 */
#include "game/ui/MainMenuPlayButton.h"

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/ads/RewardButtonController.h"
#include "game/common/CharactersSpawner.h"
#include "game/progression/LevelChanger.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/stages/GameStagesController.h"
#include "game/ui/popups/PlayAsHunterPopup.h"

namespace hideaway {

namespace {

bool InternetAvailable() {
    InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
    // A missing checker counts as online, so a scene without one can still start a game.
    return !checker || checker->IsInternetAvailable();
}

bool PlayAsHunterOfferOpened() {
    PlayAsHunterPopup* offer = PlayAsHunterPopup::Instance();
    return offer && offer->TryToShow();
}

void GoToTheRound() {
    // The remote flag chooses the route: a stage change to the locations roulette, or a level
    // change into the roll stage.
    if (RemoteValue::GetBool(RemoteKeys::LevelWheel, DefaultRemoteConfigValues::UseWheel)) {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::LocationsRoulette);
    } else if (LevelChanger* changer = LevelChanger::Instance()) {
        changer->ChangeLevel(Stages::Roll);
    }
}

}  // namespace

void MainMenuPlayButton::awake() {
    SceneSingleton::awake();
    // A duplicate stays unsubscribed, so a press is not handled twice.
    if (!IsInstanceOfSingleton()) return;
    if (engine::Button* button = startButton.get()) {
        startClick = button->onClick.subscribe([this] { OnClick(); });
    } else {
        engine::Debug::error(engine::str("MainMenuPlayButton on \"", gameObject().name(),
                                         "\" has no start button; no game can start"));
    }
    if (engine::Button* button = tailsButton.get())
        tailsClick = button->onClick.subscribe([this] { OnTailsClick(); });
    if (engine::Button* button = playAsHunterButton.get())
        hunterClick = button->onClick.subscribe([this] { PlayAsHunterClick(); });
}

void MainMenuPlayButton::PlayAsHunterClick() {
    if (started || !InternetAvailable() || !AdsManager::RewardVideoCanStart()) return;
    AdsManager* ads = AdsManager::Instance();
    started = true;
    SetButtonsInteractable(false);
    const engine::Ref<MainMenuPlayButton> self(*this);
    // Takes the button as an argument instead of capturing this, since it runs later, after self
    // has been checked.
    auto rearmHunterButton = [](MainMenuPlayButton& button) {
        if (engine::Button* hunter = button.playAsHunterButton.get()) {
            hunter->setInteractable(true);
            if (auto* controller = hunter->gameObject().getComponent<RewardButtonController>())
                controller->Restart();
        }
    };
    ads->ShowRewardVideo(
        [self, rearmHunterButton] {
            if (!self) return;
            rearmHunterButton(*self);
            // Set before the round is entered, so that the role is already forced when
            // GoToTheRound starts the change.
            CharactersSpawner::ForcePlayerToBeHunter();
            GoToTheRound();
            self->started = false;
            AnalyticsEvents::StartGameAsHunter();
            if (PlayAsHunterPopup* offer = PlayAsHunterPopup::Instance()) offer->UpdateLastHunterRound();
        },
        [self, rearmHunterButton] {
            if (!self) return;
            rearmHunterButton(*self);
            for (const engine::Ref<engine::Button>& button : {self->startButton, self->tailsButton}) {
                if (engine::Button* b = button.get()) b->setInteractable(true);
            }
            self->started = false;
        });
}

void MainMenuPlayButton::OnClick() {
    // The offer has to be asked last: TryToShow can open a popup, and short-circuiting skips it
    // when the press would be refused anyway. If it opens, no round starts from this press.
    if (started || !InternetAvailable() || PlayAsHunterOfferOpened()) return;
    started = true;
    SetButtonsInteractable(false);
    GoToTheRound();
    AnalyticsEvents::StartGame();
    startRoutine(ClearStartedNextFrame());
}

void MainMenuPlayButton::OnTailsClick() {
    if (started || !InternetAvailable()) return;
    if (LevelChanger* changer = LevelChanger::Instance()) changer->LoadTailsLevel();
    started = true;
    SetButtonsInteractable(false);
    startRoutine(ClearStartedNextFrame());
}

void MainMenuPlayButton::SetButtonsInteractable(bool interactable) {
    for (const engine::Ref<engine::Button>& button : {startButton, tailsButton, playAsHunterButton}) {
        if (engine::Button* b = button.get()) b->setInteractable(interactable);
    }
}

// Holds off a second press in the frame of the first; only the flag is cleared here, and the
// buttons stay disabled.
engine::Routine MainMenuPlayButton::ClearStartedNextFrame() {
    co_await engine::nextFrame;
    started = false;
}

}  // namespace hideaway
