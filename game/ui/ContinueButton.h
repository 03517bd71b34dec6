#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

class CoinCounterAnimator;

// The two ways out of a result screen: plain continue, which may first show an advertisement, and the
// double-reward button, which shows a rewarded video. Either way the reward flies into the wallet and, once
// the coins have landed, the level changer takes the game back to the menu.
class ContinueButton : public engine::Component {
public:
    // The double-reward video is about to be shown.
    static inline engine::StaticEvent<> X2ButtonPressed{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> EventContinuePressed{engine::withNoOpSubscriber};
    // The double-reward video was cancelled.
    static inline engine::StaticEvent<> EventAdCanceled{engine::withNoOpSubscriber};

    engine::Ref<engine::Text> rewardText;
    engine::Ref<CoinCounterAnimator> coinCounterAnimator;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> adContinueButton;

    // A lone continue button on the HUD, shown while a result stage is current, for a scene without result
    // screens; it never shows where they exist.
    static ContinueButton& Create(engine::Transform& canvas);

    void awake() override;
    void onDestroy() override;

    void Continue();
    void AdContinue();
    // A new showing of the result screen: the buttons take presses again.
    void Rearm();
    // From a press to the coins' landing: further presses do nothing.
    bool IsBusy() const { return busy; }

    // Bound to a stage's start by Create's stand-in only.
    void ShowStandIn(bool shown);

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void DefaultContinueFunction();
    void FlyReward(int amount);
    void EventAnimatioEnded();
    void SetButtonsInteractable(bool interactable);
    static bool AnalyticsReady();

    bool busy = false;
    bool standIn = false;
    engine::Subscription continueClick, adClick, animationEnded;
    engine::Subscription winStart, loseStart, tailsWinStart, tailsLoseStart, menuStart;
};

}  // namespace hideaway
