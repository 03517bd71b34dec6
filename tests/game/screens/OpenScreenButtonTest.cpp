/*
 * Checks the buttons that change the screen or open the money offer. The fixture registers two
 * plain screens, Start and Tails, with a manager that begins on Start, and adds a popup launcher
 * and a canvas for the buttons. Tests place button components there and trigger them by a click or
 * by a direct call, then read the result from the manager or the launcher.
 */
#include "game/screens/OpenScreenButton.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "game/screens/ScreenManager.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

class OpenScreenButtonTest : public ::testing::Test {
protected:
    OpenScreenButtonTest() {
        std::vector<engine::Ref<Screen>> screens;
        for (auto type : {ScreenType::Start, ScreenType::Tails}) {
            engine::GameObject& root = theme::ScreenCanvas(ToString(type), nullptr, 10);
            // The canvases start switched off, so that a screen counts as shown only after the
            // manager has changed to it.
            root.getComponent<engine::Canvas>()->setEnabled(false);
            screens.emplace_back(root.addComponent<BasicScreen>(type));
        }
        manager = &engine.createObject("Screens").addComponent<ScreenManager>(screens);
        manager->ChangeScreen(ScreenType::Start);
        launcher = &engine.createObject("Popups").addComponent<PopupLauncher>();
        menu = &theme::ScreenCanvas("Menu Buttons", nullptr, 40).transform();
    }

    // Builds a themed button and adds the tested component to the same object, which is how the
    // component gets the button's presses. The name also identifies the object for clicks, so it
    // must be unique in a test.
    template <typename T>
    T& Place(const char* name, float y) {
        engine::Button& button = theme::Button(name, *menu, theme::Box::At({0.5f, y}, {}, {400, 150}), name);
        return button.gameObject().addComponent<T>();
    }

    engine::Engine engine;
    ScreenManager* manager = nullptr;
    PopupLauncher* launcher = nullptr;
    engine::Transform* menu = nullptr;
};

TEST_F(OpenScreenButtonTest, PressesChangeScreensOrOpenTheOffer) {
    Place<OpenScreenButton>("Tails Screen Button", 0.2f).screenType = ScreenType::Tails;
    Place<MoneyOfferButton>("Money Offer Button", 0.5f);
    engine::UIInput::current().click("Tails Screen Button");
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(manager->CurrentScreen()->ScreenType(), ScreenType::Tails);
    EXPECT_TRUE(manager->CurrentScreen()->IsShown());
    EXPECT_FALSE(manager->GetScreen(ScreenType::Start)->IsShown());

    engine::UIInput::current().click("Money Offer Button");
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(launcher->LaunchCount(MoneyOfferButton::MoneyOfferPopupName), 1);
}

TEST_F(OpenScreenButtonTest, TheShopButtonWithoutAShopChangesNothingAndTheWayBackLeadsToStart) {
    OpenShopButton& shop = Place<OpenShopButton>("Shop Button", 0.2f);
    ToMenuFromShopButton& back = Place<ToMenuFromShopButton>("Back Button", 0.5f);
    manager->ChangeScreen(ScreenType::Tails);
    // Capture starts after the change to Tails, so the one error counted belongs to the shop
    // press.
    engine::LogCapture log;
    // No Shop screen is registered, so the request logs an error and leaves Tails as the current
    // screen. OpenScreen is called directly, without going through input.
    shop.OpenScreen();
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_EQ(manager->CurrentScreen()->ScreenType(), ScreenType::Tails);
    back.OpenScreen();
    EXPECT_EQ(manager->CurrentScreen()->ScreenType(), ScreenType::Start);
    EXPECT_TRUE(manager->CurrentScreen()->IsShown());
}

}  // namespace
}  // namespace hideaway
