#include "game/ui/ContinueButton.h"

#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardButtonController.h"
#include "game/audio/SoundPlayer.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/progression/LevelChanger.h"
#include "game/screens/WinLoseScreen.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/ui/CoinCounterAnimator.h"
#include "game/widgets/Theme.h"

namespace hideaway {

ContinueButton& ContinueButton::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Continue", &canvas);
    engine::Button& button =
        theme::Button("Continue Button", holder.transform(),
                      theme::Box::At({0.5f, 0.2f}, {0.0f, 0.0f}, {600.0f, 170.0f}), TextKey("CONTINUE"));
    SoundPlayer::PlayOnClick(button);
    // The holder sleeps while its fields are filled, because awake reads continueButton and
    // standIn; waking it earlier would leave the click and the stage starts unbound.
    holder.setActive(false);
    auto& cont = holder.addComponent<ContinueButton>();
    cont.continueButton = button;
    cont.coinCounterAnimator = holder.addComponent<CoinCounterAnimator>();
    cont.standIn = true;
    holder.setActive(true);
    cont.ShowStandIn(false);
    return cont;
}

void ContinueButton::awake() {
    if (engine::Button* button = continueButton.get())
        continueClick = button->onClick.subscribe([this] { Continue(); });
    if (engine::Button* button = adContinueButton.get())
        adClick = button->onClick.subscribe([this] { AdContinue(); });
    if (!standIn) return;
    winStart = WinStage::EventStageStart.subscribe([this] { ShowStandIn(true); });
    loseStart = LoseStage::EventStageStart.subscribe([this] { ShowStandIn(true); });
    tailsWinStart = TailsWinStage::EventStageStart.subscribe([this] { ShowStandIn(true); });
    tailsLoseStart = TailsLoseStage::EventStageStart.subscribe([this] { ShowStandIn(true); });
    menuStart = MenuStage::EventStageStart.subscribe([this] { ShowStandIn(false); });
}

void ContinueButton::onDestroy() {
    continueClick.reset();
    adClick.reset();
    animationEnded.reset();
}

void ContinueButton::ShowStandIn(bool shown) {
    // Where the result screens exist they carry the continue button; the lone one stays away.
    if (shown && engine::Engine::get().findObjectOfType<WinLoseScreen>()) shown = false;
    if (engine::Button* button = continueButton.get()) button->gameObject().setActive(shown);
    // Each showing starts afresh: busy is still set from the last completed press.
    if (shown) Rearm();
}

// Completing a press leaves busy set, so without this call the next showing would ignore its
// buttons. Dropping animationEnded keeps a late coin burst from the previous showing from changing
// the level.
void ContinueButton::Rearm() {
    busy = false;
    animationEnded.reset();
    SetButtonsInteractable(true);
}

bool ContinueButton::AnalyticsReady() {
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    return cloud && cloud->ReadyToUse();
}

void ContinueButton::SetButtonsInteractable(bool interactable) {
    if (engine::Button* button = continueButton.get()) button->setInteractable(interactable);
    if (engine::Button* button = adContinueButton.get()) {
        button->setInteractable(interactable);
        // The video button lights only once a video can be shown.
        if (interactable) {
            if (auto* video = button->gameObject().getComponent<RewardButtonController>()) video->Restart();
        }
    }
}

// Chooses between an advertisement and direct payment from two remote values: the threshold is the
// first shown level that may carry an advertisement, and kind picks a rewarded video (2) or an
// interstitial (1). Any other kind pays directly.
void ContinueButton::Continue() {
    if (busy) return;
    busy = true;
    EventContinuePressed.raise();
    const int64_t kind = RemoteValue::GetLong(RemoteKeys::InterstitialStartContinue,
                                              DefaultRemoteConfigValues::InterstitialStartContinue);
    const int64_t threshold =
        RemoteValue::GetLong(RemoteKeys::InterstitialStartContinueButton,
                             DefaultRemoteConfigValues::InterstitialStartContinueButton);
    const LevelChanger* changer = LevelChanger::Instance();
    const int64_t shownLevel = changer ? changer->CurrentShownLevel() : 0;
    AdsManager* ads = AdsManager::Instance();
    // A threshold of 0 turns advertisements off. With a threshold of 5, shown level 4 pays
    // directly and level 5 goes on to kind. A missing level changer counts as level 0, below any
    // positive threshold.
    if (threshold == 0 || shownLevel < threshold || !ads) {
        DefaultContinueFunction();
        return;
    }
    const engine::Ref<ContinueButton> self(*this);
    if (kind == 2) {
        if (!ads->IsRewardVideoReady()) {
            DefaultContinueFunction();
            return;
        }
        ads->ShowRewardVideo(
            [self] {
                if (!self) return;
                if (engine::Button* button = self->continueButton.get()) button->setInteractable(true);
                self->DefaultContinueFunction();
                if (AnalyticsReady()) {
                    Analytics::LogEvent("Ads_Shown", {{"Type", std::string("Rewarded")},
                                                      {"Placement", std::string("ContinueButton")}});
                }
            },
            [self] {
                if (!self) return;
                if (engine::Button* button = self->continueButton.get()) button->setInteractable(true);
                // Cancelling pays nothing and lowers busy, so the player can press again.
                self->busy = false;
            });
        if (engine::Button* button = continueButton.get()) button->setInteractable(false);
        return;
    }
    if (kind == 1) {
        SetButtonsInteractable(false);
        // When the interstitial is not ready or there is no network, control falls through to the
        // direct payment below instead of stopping here.
        if (ads->IsInterstitialReady() && engine::Application::isInternetReachable()) {
            ads->ShowInterstitial([self] {
                if (!self) return;
                self->DefaultContinueFunction();
                if (AnalyticsReady()) {
                    Analytics::LogEvent("Ads_Shown", {{"Type", std::string("Interstitial")},
                                                      {"Placement", std::string("ContinueButton")}});
                }
            });
            return;
        }
    }
    DefaultContinueFunction();
}

void ContinueButton::DefaultContinueFunction() {
    const RewardSystem* rewards = RewardSystem::Instance();
    const int reward = rewards ? rewards->LastReward() : 0;
    // Logged before FlyReward pays, so the reward is added by hand: a wallet of 120 and a reward
    // of 30 give Amount 30 and Balance 150. Widening balance to 64 bits first keeps the sum from
    // overflowing int.
    if (AnalyticsReady()) {
        const int balance = Money::Instance() ? Money::Instance()->AmountOfMoney() : 0;
        Analytics::LogEvent("Got_Money",
                            {{"Amount", int64_t{reward}}, {"Balance", int64_t{balance} + reward}});
    }
    FlyReward(reward);
}

// Common end of both payment paths. One of two ways leads on to EventAnimatioEnded: the animator's
// end event, or a direct call after the wallet has been paid here.
void ContinueButton::FlyReward(int amount) {
    SetButtonsInteractable(false);
    CoinCounterAnimator* animator = coinCounterAnimator.get();
    if (!animator) {
        engine::Debug::error("ContinueButton: no coin animator; the reward goes straight into the wallet");
        if (Money* money = Money::Instance()) money->AddMoney(static_cast<float>(amount));
        EventAnimatioEnded();
        return;
    }
    // Subscribed before the burst starts: a burst that cannot run ends within the call.
    animationEnded = animator->EventAnimationEnded.subscribe([this] { EventAnimatioEnded(); });
    animator->AnimateCoins(static_cast<float>(amount));
}

void ContinueButton::AdContinue() {
    if (busy || !AdsManager::RewardVideoCanStart()) return;
    AdsManager* ads = AdsManager::Instance();
    busy = true;
    X2ButtonPressed.raise();
    SetButtonsInteractable(false);
    const engine::Ref<ContinueButton> self(*this);
    ads->ShowRewardVideo(
        [self] {
            if (!self) return;
            const RewardSystem* rewards = RewardSystem::Instance();
            // Read only when the video has paid: a last reward of 40 shows, logs and flies 80.
            // Without a RewardSystem the amount is 0, and the flow still runs on.
            const int doubled = 2 * (rewards ? rewards->LastReward() : 0);
            if (engine::Text* text = self->rewardText.get()) text->setText(std::to_string(doubled));
            if (AnalyticsReady()) {
                Analytics::LogEvent(
                    "Ads_Shown", {{"Type", std::string("Rewarded")}, {"Placement", std::string("X2Button")}});
                const int balance = Money::Instance() ? Money::Instance()->AmountOfMoney() : 0;
                Analytics::LogEvent("Got_Money",
                                    {{"Amount", int64_t{doubled}}, {"Balance", int64_t{balance} + doubled}});
            }
            self->FlyReward(doubled);
        },
        [self] {
            if (!self) return;
            self->busy = false;
            self->SetButtonsInteractable(true);
            EventAdCanceled.raise();
        });
}

// Clears the reward only now, after the payment paths have read it through LastReward, and before
// the level changes.
void ContinueButton::EventAnimatioEnded() {
    animationEnded.reset();
    if (RewardSystem* rewards = RewardSystem::Instance()) rewards->ClearReward();
    // busy stays set although the buttons light up again, so a press during the change to the menu
    // still does nothing until Rearm.
    SetButtonsInteractable(true);
    if (LevelChanger* changer = LevelChanger::Instance()) {
        changer->ChangeLevel(Stages::Menu);
    } else {
        engine::Debug::error("ContinueButton: no level changer to return to the menu");
    }
}

}  // namespace hideaway
