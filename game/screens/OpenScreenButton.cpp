/*
 * Connects buttons to what they open: a screen, the money offer popup or the tails level.
 * NavigationButton subscribes to the click, and the derived classes supply the action. Each action
 * looks up its manager at that moment and does nothing if there is none.
 */
#include "game/screens/OpenScreenButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/progression/LevelChanger.h"
#include "game/screens/ScreenManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

namespace {

void ChangeTo(hideaway::ScreenType type) {
    if (ScreenManager* manager = ScreenManager::Instance())
        manager->ChangeScreen(type, &ScreenChangeSequence::HideThenShow);
}

void LogButton(const char* name) {
    AnalyticsEvents::ButtonClicked(name);
}

}  // namespace

void NavigationButton::awake() {
    // A button assigned beforehand is kept; otherwise the one on this object is used. With
    // neither, nothing is subscribed.
    if (!button) button = engine::Ref<engine::Button>(gameObject().getComponent<engine::Button>());
    if (engine::Button* b = button.get()) click = b->onClick.subscribe([this] { Clicked(); });
}

void OpenScreenButton::OpenScreen() {
    ChangeTo(screenType);
}

void OpenShopButton::OpenScreen() {
    ChangeTo(hideaway::ScreenType::Shop);
    // The click is logged even when no ScreenManager was there to change the screen.
    LogButton("Shop");
}

void ToMenuFromShopButton::OpenScreen() {
    ChangeTo(hideaway::ScreenType::Start);
    LogButton("BackToMainMenu");
}

void MoneyOfferButton::OnClick() {
    if (PopupLauncher* launcher = PopupLauncher::Instance()) launcher->Launch(MoneyOfferPopupName);
}

void MainMenuTailsButton::OnClick() {
    if (LevelChanger* changer = LevelChanger::Instance()) changer->LoadTailsLevel();
}

}  // namespace hideaway
