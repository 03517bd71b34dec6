#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenType.h"

namespace hideaway {

// A button that changes screens. Each binds its handler to the button it is given (or the one on its own
// object) when it awakes.
class NavigationButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void awake() override;

protected:
    virtual void Clicked() = 0;
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Subscription click;
};

// Opens the screen of the type set where the scene is built.
class OpenScreenButton : public NavigationButton {
public:
    hideaway::ScreenType screenType = hideaway::ScreenType::Start;
    void OpenScreen();

protected:
    void Clicked() override { OpenScreen(); }
};

// The start screen's way into the shop.
class OpenShopButton : public NavigationButton {
public:
    void OpenScreen();

protected:
    void Clicked() override { OpenScreen(); }
};

// The shop's way back to the start screen.
class ToMenuFromShopButton : public NavigationButton {
public:
    void OpenScreen();

protected:
    void Clicked() override { OpenScreen(); }
};

// Opens the coin offer.
class MoneyOfferButton : public NavigationButton {
public:
    static constexpr const char* MoneyOfferPopupName = "MoneyOffer";
    void OnClick();

protected:
    void Clicked() override { OnClick(); }
};

// A plain tails button: loads the tails level without the start button's checks.
class MainMenuTailsButton : public NavigationButton {
public:
    void OnClick();

protected:
    void Clicked() override { OnClick(); }
};

}  // namespace hideaway
