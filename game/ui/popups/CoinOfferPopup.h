#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/widgets/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

class CoinCounterAnimator;
class RewardButtonController;

// A gift of coins for a rewarded video: the welcome-back gift the menu offers every few games, and the coin
// offer behind the start screen's button. The coins fly into the wallet and the panel closes once they land.
class CoinOfferPopup : public Popup {
public:
    enum class Kind { WelcomeBack, MoneyOffer };

    static constexpr const char* WelcomeBackName = "WelcomeBack";
    static constexpr const char* MoneyOfferName = "MoneyOffer";
    static constexpr const char* WelcomeBackTitle = "WELCOME BACK!";
    static constexpr const char* MoneyOfferTitle = "FREE COINS";
    static constexpr const char* GetText = "GET";

    Kind kind = Kind::WelcomeBack;
    float popUpTime = 0.25f;
    engine::Ease popUpEase = engine::Ease::OutBack;
    engine::Ref<engine::GameObject> popUpObject;
    engine::Ref<engine::Text> earnedText;
    engine::Ref<RewardButtonController> rewardButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<CoinCounterAnimator> coinCounterAnimator;

    static CoinOfferPopup& Create(engine::Transform& canvas, Kind kind);

    void Launch() override;
    void OnCloseClick();
    void OnGetRewardClick();

    void awake() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    int Reward() const;
    void CloseWindow();
    void SetButtonsInteractable(bool interactable);

    bool open = false;
    engine::Subscription getClick, closeClick, coinsLanded;
};

}  // namespace hideaway
