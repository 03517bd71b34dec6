#include "game/screens/ScreensLayout.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include "game/screens/HideSeekScreen.h"
#include "game/screens/LocationRouletteScreen.h"
#include "game/screens/RollScreen.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ShopScreen.h"
#include "game/screens/StartScreen.h"
#include "game/screens/WinLoseScreen.h"
#include "game/ui/AdPanel.h"
#include "game/ui/RoundTimerText.h"
#include "game/ui/popups/Announcers.h"
#include "game/ui/popups/ChestRewardPopups.h"
#include "game/ui/popups/NoticePopup.h"
#include "game/ui/popups/OfferPopups.h"
#include "game/ui/transitions/Transitions.h"
#include "game/units/input/HintAnimation.h"
#include "game/widgets/CountDown.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/HideButton.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/TailAnnouncerPopup.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// A screen with nothing of its own yet on a hidden canvas.
BasicScreen& MakeBasicScreen(const char* name, hideaway::ScreenType type, engine::Transform* parent) {
    engine::GameObject& root = theme::ScreenCanvas(name, parent, 15);
    BasicScreen& screen = root.addComponent<BasicScreen>(type);
    screen.gameObject().getComponent<engine::Canvas>()->setEnabled(false);
    return screen;
}

}  // namespace

ScreenManager& BuildScreens(const std::vector<std::string>& locationNames) {
    engine::Engine& engine = engine::Engine::get();
    engine::GameObject& screensRoot = engine.createObject("Screens");
    engine::Transform* parent = &screensRoot.transform();

    std::vector<engine::Ref<Screen>> screens;
    screens.emplace_back(StartScreen::Create(parent));
    screens.emplace_back(LocationRouletteScreen::Create(parent, locationNames));
    screens.emplace_back(RollScreen::Create(parent));
    screens.emplace_back(HideScreen::Create(parent));
    screens.emplace_back(SeekScreen::Create(parent));
    screens.emplace_back(WinLoseScreen::CreateWin(parent));
    screens.emplace_back(WinLoseScreen::CreateLose(parent));
    screens.emplace_back(MakeBasicScreen("Tails Screen", hideaway::ScreenType::Tails, parent));
    screens.emplace_back(ShopScreen::Create(parent));

    // Above the screens and the joystick, whose touch area covers the lower part of the screen. Everything on
    // it hides itself when it has nothing to show.
    engine::GameObject& hud = theme::ScreenCanvas("HUD", nullptr, 20);
    RoundTimerText::Create(hud.transform());
    HideButton::Create(hud.transform());
    HintAnimation::Create(hud.transform());
    CountDown::Create(hud.transform());
    TailAnnouncerPopup::Create(hud.transform());
    // Hidden until a player control shows it: it would cover the menu's buttons.
    FixedJoystick::Create(nullptr).HideCanvas();

    // The fade and the bars cover the scene and the name labels but not the screens, so the level bar, the
    // coins and the round timer stay readable while the player-hunter is blinded; announcements and notices
    // go over everything.
    BuildTransitions(theme::ScreenCanvas("Transitions", nullptr, 12).transform());
    BuildAnnouncers(theme::ScreenCanvas("Announcements", nullptr, 25).transform());
    if (auto* launcher = engine.findObjectOfType<PopupLauncher>()) {
        BuildChestPopups(theme::ScreenCanvas("Chest Popups", nullptr, 35).transform(), *launcher);
        BuildNotices(theme::ScreenCanvas("Notices", nullptr, 40).transform(), *launcher);
        BuildOffers(theme::ScreenCanvas("Offers", nullptr, 35).transform(), *launcher);
    } else {
        engine::Debug::error("No popup launcher in the scene; the network and video notices are left out");
    }

    AdPanel::Create();

    return screensRoot.addComponent<ScreenManager>(std::move(screens));
}

}  // namespace hideaway
