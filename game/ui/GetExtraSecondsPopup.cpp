/*
 * Offers extra seek time in return for a rewarded video. Launch either gives the offer up with
 * EventSkipAd or opens the panel, takes the joystick and the hunter's punch away and waits for an
 * answer. Declining, or a result screen appearing, closes the panel at once; a paid video goes
 * through PopOutAfterTheVideo to PopOut, which raises EventApplyExtraSeconds after the shrink. The
 * open flag ties these paths together: click handlers and video callbacks do nothing once it is
 * down.
 */
#include "game/ui/GetExtraSecondsPopup.h"
#include "game/ui/popups/OfferPopups.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/screens/WinLoseScreen.h"
#include "game/services/AnalyticsEvents.h"
#include "game/units/Hunter.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {

GetExtraSecondsPopup& GetExtraSecondsPopup::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& root = theme::Node(Name, canvas, Box::Fill());
    // Swallows the touches behind the panel while the offer is open.
    theme::Panel("Extra Seconds Shade", root.transform(), Box::Fill(), theme::Shade, 0.0f);
    engine::Image& panel =
        theme::Panel("Extra Seconds Panel", root.transform(),
                     Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1000.0f}), theme::PanelLight);
    panel.lipHeight = theme::LipHeight;
    panel.shadowOffset = theme::ShadowOffset;
    engine::Transform& face = panel.transform();
    theme::Label("Extra Seconds Title", face, Box::At({0.5f, 1.0f}, {0.0f, -110.0f}, {840.0f, 130.0f}),
                 TitleText, theme::HeadingSize, theme::Red);
    theme::Icon("Extra Seconds Clock", face, Box::At({0.5f, 0.5f}, {0.0f, 130.0f}, {200.0f, 200.0f}),
                theme::icon::Clock, theme::Yellow)
        .raycastTarget = false;
    theme::Label("Extra Seconds Offer", face, Box::At({0.5f, 0.5f}, {0.0f, -70.0f}, {820.0f, 140.0f}),
                 OfferText, theme::SmallSize + 4, theme::Ink);
    engine::Button& watch =
        theme::Button("Extra Seconds Button", face, Box::At({0.5f, 0.0f}, {0.0f, 180.0f}, {600.0f, 170.0f}),
                      WatchText, theme::Orange);
    theme::Icon("Extra Seconds Video Icon", watch.transform(),
                Box::At({0.0f, 0.5f}, {40.0f, 0.0f}, {100.0f, 100.0f}), theme::icon::Video)
        .raycastTarget = false;
    // The label makes room for the icon.
    if (engine::Transform* label = watch.transform().find("Extra Seconds Button Text"))
        label->gameObject().getComponent<engine::RectTransform>()->setAnchoredPosition({50.0f, 0.0f});
    engine::Button& decline =
        theme::Button("Extra Seconds No Thanks", face, Box::At({0.5f, 0.0f}, {0.0f, 50.0f}, {460.0f, 110.0f}),
                      NoThanksText, theme::Blue, theme::BodySize);
    // Child of the root, not of the panel, so that it keeps its size while PopOut shrinks the
    // panel.
    engine::GameObject& go = theme::Label("Extra Seconds Go", root.transform(),
                                          Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 300.0f}), GoText,
                                          theme::TitleSize * 2, theme::Green)
                                 .gameObject();

    // Inactive before the component comes, so that it wakes with its fields set, at its first launch.
    root.setActive(false);
    auto& popup = root.addComponent<GetExtraSecondsPopup>();
    popup.popUpObject = engine::Ref<engine::GameObject>(panel.gameObject());
    popup.bigGoObject = engine::Ref<engine::GameObject>(go);
    popup.adReviveButton = engine::Ref<engine::Button>(watch);
    popup.noThanksButton = engine::Ref<engine::Button>(decline);
    // The label is looked up by the button's name with "Text" added; after a rename the lookup
    // would find nothing and the decline text would no longer change colour.
    if (engine::Transform* label = decline.transform().find("Extra Seconds No Thanks Text"))
        popup.noThanksText = engine::Ref<engine::Text>(label->gameObject().getComponent<engine::Text>());
    popup.unactiveButtonColor = theme::Disabled;
    popup.activeButtonColor = theme::White;
    go.setActive(false);
    return popup;
}

void GetExtraSecondsPopup::awake() {
    if (engine::Button* button = adReviveButton.get())
        adClick = button->onClick.subscribe([this] { OnAdClick(); });
    if (engine::Button* button = noThanksButton.get())
        noThanksClick = button->onClick.subscribe([this] { OnNoThanksClick(); });
}

void GetExtraSecondsPopup::onDestroy() {
    adClick.reset();
    noThanksClick.reset();
    resultScreenShow.reset();
}

void GetExtraSecondsPopup::SetHunterCanPunch(bool canPunch) {
    if (Hunter* hunter = engine::Engine::get().findObjectOfType<Hunter>()) hunter->CanPunch = canPunch;
}

void GetExtraSecondsPopup::SetJoystickShown(bool shown) {
    FixedJoystick* joystick = FixedJoystick::Instance();
    if (!joystick) return;
    // Released on hiding and on showing alike, so that a drag begun before the change does not
    // carry on after it.
    joystick->ForceRelease();
    if (shown) {
        joystick->ShowCanvas();
    } else {
        joystick->HideCanvas();
    }
}

void GetExtraSecondsPopup::SetDeclineInteractable(bool interactable) {
    if (engine::Button* button = noThanksButton.get()) button->setInteractable(interactable);
    if (engine::Text* text = noThanksText.get())
        text->color = interactable ? activeButtonColor : unactiveButtonColor;
}

void GetExtraSecondsPopup::Launch() {
    const AdsManager* ads = AdsManager::Instance();
    if (!engine::Application::isInternetReachable() || !ads || !ads->IsRewardVideoReady()) {
        // Raised so that whoever waits for the answer hears a refusal, just as after a tap on the
        // decline button.
        EventSkipAd.raise();
        return;
    }
    if (engine::GameObject* panel = popUpObject.get())
        GrowOfferIn(panel->transform(), popUpInTime, popUpInEase);
    if (engine::GameObject* go = bigGoObject.get()) go->setActive(false);
    gameObject().setActive(true);
    open = true;
    if (engine::Button* button = adReviveButton.get()) button->setInteractable(true);
    // The decline button starts dead and is enabled by EnableDeclineLater after appearingTime; the
    // video button works from the start.
    SetDeclineInteractable(false);
    SetHunterCanPunch(false);
    SetJoystickShown(false);
    startRoutine(EnableDeclineLater());
    // A result screen that appears meanwhile closes the offer at once, granting nothing and
    // raising no skip event.
    resultScreenShow = WinLoseScreen::EventScreenShow.subscribe([this](engine::RectTransform*) {
        engine::Debug::log("GetExtraSecondsPopup: Trigger");
        resultScreenShow.reset();
        PopOut(0.0f, popUpOutEase, false);
        SetJoystickShown(true);
    });
}

// Looks once a frame whether the advertisement is still on screen; with no manager or no
// presentation it goes straight on to the pay-out.
engine::Routine GetExtraSecondsPopup::PopOutAfterTheVideo() {
    const engine::Ref<GetExtraSecondsPopup> self(*this);
    for (;;) {
        const AdsManager* ads = AdsManager::Instance();
        const AdPresentation* shown = ads ? ads->Presentation() : nullptr;
        if (!shown || !shown->IsShowing()) break;
        co_await engine::nextFrame;
        if (!self) co_return;
    }
    PopOut(popOutUpTime, popUpOutEase, true);
}

engine::Routine GetExtraSecondsPopup::EnableDeclineLater() {
    // Unscaled: the seek stage's clock may stand still while the offer is open.
    for (float waited = 0.0f; waited < appearingTime; waited += engine::Time::unscaledDeltaTime())
        co_await engine::nextFrame;
    SetDeclineInteractable(true);
}

void GetExtraSecondsPopup::OnNoThanksClick() {
    if (!open) return;
    // Dropped before the skip is raised: a result screen shown in answer to it must not close the
    // offer a second time.
    resultScreenShow.reset();
    EventSkipAd.raise();
    PopOut(0.0f, popUpOutEase, false);
    AnalyticsEvents::ExtraSecondsDeclined();
    SetJoystickShown(true);
    SetHunterCanPunch(true);
}

void GetExtraSecondsPopup::OnAdClick() {
    if (!open) return;
    if (!engine::Application::isInternetReachable()) {
        // The offer stays open here, so the player can try again once the network is back.
        if (PopupLauncher* popups = PopupLauncher::Instance()) popups->Launch("No Internet");
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardVideoReady()) {
        // The video was ready at launch but is no longer, so the offer ends as a refusal. open
        // falls before the event, so a listener that leads back here finds the offer closed.
        resultScreenShow.reset();
        open = false;
        EventSkipAd.raise();
        gameObject().setActive(false);
        return;
    }
    if (engine::Button* button = adReviveButton.get()) button->setInteractable(false);
    SetDeclineInteractable(false);
    AnalyticsEvents::ExtraSecondsAccepted();
    const engine::Ref<GetExtraSecondsPopup> self(*this);
    ads->ShowRewardVideo(
        [self] {
            // A result screen may have closed the offer while the video ran; then nothing is
            // granted or enabled again.
            if (!self || !self->open) return;
            if (engine::GameObject* go = self->bigGoObject.get()) go->setActive(true);
            if (engine::Button* button = self->adReviveButton.get()) button->setInteractable(true);
            // The video pays at its end but may stay on screen until it is closed: the seconds start once the
            // player can see the level again.
            self->startRoutine(self->PopOutAfterTheVideo());
        },
        [self] {
            if (!self || !self->open) return;
            // A cancelled video leaves the offer open with both answers available again.
            if (engine::Button* button = self->adReviveButton.get()) button->setInteractable(true);
            self->SetDeclineInteractable(true);
        });
}

// Lowers open at once, so taps and callbacks during the shrink are ignored, and leaves the rest to
// done, which runs within the call for zero seconds or is handed to ShrinkOfferAway. grant tells a
// paid video from the other endings.
void GetExtraSecondsPopup::PopOut(float seconds, engine::Ease ease, bool grant) {
    open = false;
    const engine::Ref<GetExtraSecondsPopup> self(*this);
    auto done = [self, grant] {
        if (!self) return;
        self->resultScreenShow.reset();
        self->gameObject().setActive(false);
        if (!grant) return;
        // Raised after the panel is gone. The amount is 10 by default, a figure the offer's texts
        // spell out on their own, so changing extraTimeReward means changing them too.
        EventApplyExtraSeconds.raise(self->extraTimeReward);
        SetJoystickShown(true);
        SetHunterCanPunch(true);
    };
    if (seconds <= 0.0f) {
        done();
        return;
    }
    ShrinkOfferAway(popUpObject.get(), seconds, ease, done);
}

}  // namespace hideaway
