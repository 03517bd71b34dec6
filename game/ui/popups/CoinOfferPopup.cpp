/*
 * Builds and runs a coin gift panel that pays out after a rewarded video, in two kinds that share
 * a layout and differ in title, amount, analytics events and a remote switch. Create assembles the
 * panel and leaves it hidden, and Launch shows it with the current amount. From there the close
 * button or the outcome of the video leads to CloseWindow. The open flag ties these paths
 * together: Launch raises it, CloseWindow drops it, and clicks or video callbacks that arrive
 * while it is down do nothing.
 */
#include "game/ui/popups/CoinOfferPopup.h"
#include "game/ui/popups/OfferPopups.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardButtonController.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/screens/StartScreen.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/ui/CoinCounterAnimator.h"
#include "game/widgets/Theme.h"

namespace hideaway {

CoinOfferPopup& CoinOfferPopup::Create(engine::Transform& canvas, Kind kind) {
    using theme::Box;
    const bool welcome = kind == Kind::WelcomeBack;
    // Prefixes the object names, so the two kinds can be told apart on one canvas: "Welcome Back
    // Panel" beside "Money Offer Panel".
    const std::string name = welcome ? "Welcome Back" : "Money Offer";
    engine::GameObject& root = theme::Node(name + " Popup", canvas, Box::Fill());
    theme::Panel(name + " Shade", root.transform(), Box::Fill(), theme::Shade, 0.0f);
    engine::Image& panel =
        theme::Panel(name + " Panel", root.transform(), Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 820.0f}),
                     theme::PanelLight);
    panel.lipHeight = theme::LipHeight;
    panel.shadowOffset = theme::ShadowOffset;
    engine::Transform& face = panel.transform();
    theme::Label(name + " Title", face, Box::At({0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 130.0f}),
                 welcome ? WelcomeBackTitle : MoneyOfferTitle, theme::HeadingSize, theme::Blue);
    theme::Icon(name + " Coin", face, Box::At({0.5f, 0.5f}, {-110.0f, 40.0f}, {170.0f, 170.0f}),
                theme::icon::Coin, theme::White)
        .raycastTarget = false;
    engine::Text& earned =
        theme::Label(name + " Amount", face, Box::At({0.5f, 0.5f}, {90.0f, 40.0f}, {300.0f, 160.0f}), "0",
                     theme::TitleSize, theme::Yellow);
    engine::Button& get = theme::Button(
        name + " Get", face, Box::At({0.5f, 0.0f}, {0.0f, 130.0f}, {560.0f, 170.0f}), GetText, theme::Orange);
    theme::Icon(name + " Video Icon", get.transform(), Box::At({0.0f, 0.5f}, {50.0f, 0.0f}, {100.0f, 100.0f}),
                theme::icon::Video)
        .raycastTarget = false;
    engine::Image& spinner =
        theme::Icon(name + " Spinner", get.transform(), Box::At({1.0f, 0.5f}, {-60.0f, 0.0f}, {70.0f, 70.0f}),
                    theme::icon::Spinner);
    spinner.raycastTarget = false;
    engine::Button& close = theme::Button(
        name + " Close", face, Box::At({1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 110.0f}), "", theme::Red);
    theme::Icon(name + " Close Icon", close.transform(), Box::Fill(22.0f), theme::icon::Cross).raycastTarget =
        false;

    root.setActive(false);  // the components come while it sleeps
    auto& controller = get.gameObject().addComponent<RewardButtonController>();
    controller.videoButton = engine::Ref<engine::Button>(get);
    controller.spinnerImage = engine::Ref<engine::Image>(spinner);
    controller.rotationSpeed = 360.0f;
    auto& animator = root.addComponent<CoinCounterAnimator>();
    auto& popup = root.addComponent<CoinOfferPopup>();
    popup.kind = kind;
    // awake reaches both buttons through these references, so they must be filled before the root
    // is activated below; woken without them, the popup would subscribe to nothing.
    popup.popUpObject = engine::Ref<engine::GameObject>(panel.gameObject());
    popup.earnedText = engine::Ref<engine::Text>(earned);
    popup.rewardButton = engine::Ref<RewardButtonController>(controller);
    popup.closeButton = engine::Ref<engine::Button>(close);
    popup.coinCounterAnimator = engine::Ref<CoinCounterAnimator>(animator);
    // Awake with its fields set, it hides itself: its coins are made with the scene, not at its first launch
    // in the middle of a session.
    root.setActive(true);
    return popup;
}

// Hiding the object does not end the method: the click handlers are still attached afterwards.
// They stay until onDestroy, so repeated launches and closings never stack a second handler on a
// button.
void CoinOfferPopup::awake() {
    gameObject().setActive(false);
    if (RewardButtonController* controller = rewardButton.get()) {
        if (engine::Button* button = controller->Button())
            getClick = button->onClick.subscribe([this] { OnGetRewardClick(); });
    }
    if (engine::Button* button = closeButton.get())
        closeClick = button->onClick.subscribe([this] { OnCloseClick(); });
}

void CoinOfferPopup::onDestroy() {
    getClick.reset();
    closeClick.reset();
    coinsLanded.reset();
}

// Asks the reward system afresh on every call, once for the label at launch and again when the
// video has been watched. Without a reward system the gift is 0.
int CoinOfferPopup::Reward() const {
    const RewardSystem* rewards = RewardSystem::Instance();
    if (!rewards) return 0;
    return kind == Kind::WelcomeBack ? rewards->WelcomeBackReward() : rewards->MoneyOfferReward();
}

// Locks or unlocks both ways out of the panel together; a missing button or controller is skipped.
void CoinOfferPopup::SetButtonsInteractable(bool interactable) {
    if (RewardButtonController* controller = rewardButton.get()) {
        if (engine::Button* button = controller->Button()) button->setInteractable(interactable);
    }
    if (engine::Button* button = closeButton.get()) button->setInteractable(interactable);
}

void CoinOfferPopup::Launch() {
    // Only the coin offer obeys the remote switch, read at each launch. When it is off the popup
    // stays hidden and closed, and no shown event is sent.
    if (kind == Kind::MoneyOffer &&
        !RemoteValue::GetBool(RemoteKeys::MoneyAmountRv, DefaultRemoteConfigValues::MoneyAmountRV))
        return;
    gameObject().setActive(true);
    open = true;
    if (engine::GameObject* panel = popUpObject.get()) GrowOfferIn(panel->transform(), popUpTime, popUpEase);
    // A click on the video button locks the close button, and closing does not unlock it, so each
    // launch has to.
    if (engine::Button* button = closeButton.get()) button->setInteractable(true);
    if (RewardButtonController* controller = rewardButton.get()) controller->Restart();
    if (kind == Kind::WelcomeBack) {
        AnalyticsEvents::SessionOfferShown();
    } else {
        AnalyticsEvents::MoneyOfferShown();
    }
    if (engine::Text* text = earnedText.get()) text->setText(std::to_string(Reward()));
    // The coins fly to the wallet on the start screen.
    if (CoinCounterAnimator* animator = coinCounterAnimator.get()) {
        if (const StartScreen* start = engine::Engine::get().findObjectOfType<StartScreen>(true))
            animator->SetTargetTransform(start->moneyAnimationTarget.get());
    }
}

// The close button stays pressable while the panel shrinks; the open check makes a second tap do
// nothing, so one closing reports one refusal.
void CoinOfferPopup::OnCloseClick() {
    if (!open) return;
    CloseWindow();
    if (kind == Kind::WelcomeBack) {
        AnalyticsEvents::SessionOfferDeclined();
    } else {
        AnalyticsEvents::MoneyOfferDeclined();
    }
}

void CoinOfferPopup::OnGetRewardClick() {
    if (!open) return;
    AdsManager* ads = AdsManager::Instance();
    // Checked before anything is locked: with no video ready the click changes nothing and the
    // player can still close the panel or try again.
    if (!ads || !ads->IsRewardVideoReady()) return;
    SetButtonsInteractable(false);
    // The callbacks may run after the popup is gone, so they hold a reference they can test
    // instead of a bare this.
    const engine::Ref<CoinOfferPopup> self(*this);
    ads->ShowRewardVideo(
        [self] {
            if (!self || !self->open) return;
            const int reward = self->Reward();
            // Read before the gift is paid, so the analytics event carries the balance without it:
            // with 200 coins and a gift of 50 it reports 50 and 200.
            const int balance = Money::Instance() ? Money::Instance()->AmountOfMoney() : 0;
            if (self->kind == Kind::WelcomeBack) {
                AnalyticsEvents::SessionOfferRewarded(reward, balance);
            } else {
                AnalyticsEvents::MoneyOfferRewarded(reward, balance);
            }
            CoinCounterAnimator* animator = self->coinCounterAnimator.get();
            // With no animator to fly the coins, the gift goes straight to the wallet and the
            // panel closes at once.
            if (!animator) {
                if (Money* money = Money::Instance()) money->AddMoney(static_cast<float>(reward));
                self->CloseWindow();
                return;
            }
            CoinOfferPopup* popup = self.get();
            // Subscribed before the animation starts, so its end cannot be missed. The handler
            // serves one landing and drops its subscription, otherwise the next gift would add
            // another. The panel remains open until then, with both buttons locked.
            popup->coinsLanded = animator->EventAnimationEnded.subscribe([popup] {
                popup->coinsLanded.reset();
                popup->CloseWindow();
            });
            animator->AnimateCoins(static_cast<float>(reward));
        },
        [self] {
            // The video gave no reward: the panel closes and no coins are paid.
            if (!self || !self->open) return;
            if (self->kind == Kind::MoneyOffer) AnalyticsEvents::MoneyOfferDeclined();
            self->CloseWindow();
        });
}

// Lowers the flag at once, while the object itself is switched off only when the shrinking ends.
// Late clicks and callbacks in between are therefore already ignored.
void CoinOfferPopup::CloseWindow() {
    open = false;
    if (RewardButtonController* controller = rewardButton.get()) {
        if (engine::Button* button = controller->Button()) button->setInteractable(false);
    }
    const engine::Ref<CoinOfferPopup> self(*this);
    auto hidden = [self] {
        if (self) self->gameObject().setActive(false);
    };
    ShrinkOfferAway(popUpObject.get(), popUpTime, popUpEase, hidden);
}

}  // namespace hideaway
