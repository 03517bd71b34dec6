#include "game/ui/MainMenuPlayButton.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/progression/LevelChanger.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/stages/GameStagesController.h"

namespace hideaway {

namespace {

bool InternetAvailable() {
    InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
    return !checker || checker->IsInternetAvailable();
}

// The play-as-hunter offer is not in the game yet, so it never opens in place of a start.
bool PlayAsHunterOfferOpened() {
    return false;
}

}  // namespace

void MainMenuPlayButton::awake() {
    SceneSingleton::awake();
    if (!IsInstanceOfSingleton()) return;
    if (engine::Button* button = startButton.get()) {
        startClick = button->onClick.subscribe([this] { OnClick(); });
    } else {
        engine::Debug::error(engine::str("MainMenuPlayButton on \"", gameObject().name(),
                                         "\" has no start button; no game can start"));
    }
    if (engine::Button* button = tailsButton.get())
        tailsClick = button->onClick.subscribe([this] { OnTailsClick(); });
}

void MainMenuPlayButton::OnClick() {
    if (started || !InternetAvailable() || PlayAsHunterOfferOpened()) return;
    started = true;
    SetButtonsInteractable(false);
    if (RemoteValue::GetBool(RemoteKeys::LevelWheel, DefaultRemoteConfigValues::UseWheel)) {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::LocationsRoulette);
    } else if (LevelChanger* changer = LevelChanger::Instance()) {
        changer->ChangeLevel(Stages::Roll);
    }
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

engine::Routine MainMenuPlayButton::ClearStartedNextFrame() {
    co_await engine::nextFrame;
    started = false;
}

}  // namespace hideaway
