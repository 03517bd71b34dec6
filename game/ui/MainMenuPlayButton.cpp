#include "game/ui/MainMenuPlayButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/levels/LevelChanger.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/MenuStage.h"

namespace hideaway {

MainMenuPlayButton& MainMenuPlayButton::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Start Screen", &canvas);
    engine::GameObject& object = engine::createUIObject("Start Button", &holder.transform());
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
    rect->setSizeDelta({640.0f, 190.0f});
    auto& image = object.addComponent<engine::Image>();
    image.color = {0.16f, 0.78f, 0.35f, 1.0f};
    image.cornerRadius = 60.0f;
    auto& button = object.addComponent<engine::Button>();
    engine::GameObject& label = engine::createStretchedUIObject("Start Label", &object.transform());
    auto& text = label.addComponent<engine::Text>();
    text.setText("PLAY");
    text.fontSize = 96;
    text.bold = true;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.raycastTarget = false;

    holder.setActive(false);
    auto& play = holder.addComponent<MainMenuPlayButton>();
    play.startButton = engine::Ref<engine::Button>(button);
    holder.setActive(true);
    return play;
}

void MainMenuPlayButton::awake() {
    SingletonMonobehaviour::awake();
    if (!IsInstanceOfSingleton()) return;
    if (engine::Button* button = startButton.get()) click = button->onClick.subscribe([this] { OnClick(); });
    menuStart = MenuStage::EventStageStart.subscribe([this] {
        if (engine::Button* button = startButton.get()) {
            button->gameObject().setActive(true);
            button->setInteractable(true);
        }
    });
}

void MainMenuPlayButton::OnClick() {
    if (started) return;
    InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
    if (checker && !checker->IsInternetAvailable()) return;
    started = true;
    // The menu goes away with the press; it comes back with the next menu stage.
    if (engine::Button* button = startButton.get()) {
        button->setInteractable(false);
        button->gameObject().setActive(false);
    }
    if (RemoteValue::GetBool(RemoteKeys::LevelWheel, DefaultRemoteConfigValues::UseWheel)) {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(Stages::LocationsRoulette);
    } else if (LevelChanger* changer = LevelChanger::Instance()) {
        changer->ChangeLevel(Stages::Roll);
    }
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    if (cloud && cloud->ReadyToUse()) Analytics::LogEvent("Start_Game", {{"Button", std::string("Start")}});
    startRoutine(ClearStartedNextFrame());
}

engine::Routine MainMenuPlayButton::ClearStartedNextFrame() {
    co_await engine::nextFrame;
    started = false;
}

}  // namespace hideaway
