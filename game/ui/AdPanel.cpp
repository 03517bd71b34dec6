/*
 * Builds and drives the panel that shows advertisements: a full-screen cover with title,
 * countdown, hint and close button, and a banner at the bottom. Create makes the widgets and hands
 * them to the component before it wakes. From then on the panel keeps no advertisement state of
 * its own: each update Refresh reads the current presentation from the ads manager and makes the
 * widgets match. A click on the close button goes to the ads network object and is followed by a
 * refresh at once.
 */
#include "game/ui/AdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/widgets/Theme.h"

namespace hideaway {

AdPanel& AdPanel::Create(engine::Transform* parent) {
    using theme::Box;
    engine::GameObject& root = theme::ScreenCanvas("Ad Panel", parent, 60);
    engine::Transform& canvas = root.transform();

    // Opaque and a raycast target: nothing behind an advertisement can be pressed.
    engine::Image& cover = theme::Panel("Ad Cover", canvas, Box::Fill(), {0.04f, 0.05f, 0.10f, 1.0f}, 0.0f);
    engine::Transform& face = cover.transform();
    engine::Image& stage = theme::Panel(
        "Ad Picture", face, Box::At({0.5f, 0.55f}, {0.0f, 0.0f}, {900.0f, 900.0f}), theme::PanelDark);
    // Mere decoration takes no taps; the cover behind it does.
    stage.raycastTarget = false;
    theme::Icon("Ad Icon", stage.transform(), Box::At({0.5f, 0.5f}, {0.0f, 40.0f}, {360.0f, 360.0f}),
                theme::icon::Video, theme::Orange)
        .raycastTarget = false;
    engine::Text& title =
        theme::Label("Ad Title", stage.transform(), Box::At({0.5f, 0.0f}, {0.0f, 130.0f}, {860.0f, 120.0f}),
                     InterstitialTitle, theme::HeadingSize);
    engine::Text& countdown =
        theme::Label("Ad Countdown", face, Box::At({0.0f, 1.0f}, {170.0f, -140.0f}, {220.0f, 140.0f}), "5",
                     theme::HeadingSize, theme::Yellow);
    engine::Text& hint = theme::Label(
        "Ad Hint", face, Box::At({0.5f, 0.0f}, {0.0f, 360.0f}, {1000.0f, 120.0f}), "", theme::BodySize);
    engine::Button& close = theme::Button(
        "Ad Close Button", face, Box::At({1.0f, 1.0f}, {-110.0f, -140.0f}, {150.0f, 150.0f}), "", theme::Red);
    // The icon lies over the button and would otherwise take the tap meant for it.
    theme::Icon("Ad Close Icon", close.transform(), Box::Fill(30.0f), theme::icon::Cross).raycastTarget =
        false;

    engine::Image& banner =
        theme::Panel("Ad Banner", canvas, Box::At({0.5f, 0.0f}, {0.0f, 20.0f}, {960.0f, 150.0f}),
                     theme::PanelLight, 12.0f);
    banner.raycastTarget = false;
    theme::Label("Ad Banner Text", banner.transform(), Box::Fill(), BannerText, theme::SmallSize, theme::Ink)
        .raycastTarget = false;

    root.setActive(false);  // wakes below with its fields set
    // The click is subscribed in awake, so a wake before closeButton is set would leave the button
    // without effect.
    auto& panel = root.addComponent<AdPanel>();
    panel.fullScreen = engine::Ref<engine::GameObject>(cover.gameObject());
    panel.title = engine::Ref<engine::Text>(title);
    panel.countdown = engine::Ref<engine::Text>(countdown);
    panel.hint = engine::Ref<engine::Text>(hint);
    panel.closeButton = engine::Ref<engine::Button>(close);
    panel.banner = engine::Ref<engine::GameObject>(banner.gameObject());
    // Both start hidden, so neither shows before the first Refresh finds something to show.
    cover.gameObject().setActive(false);
    banner.gameObject().setActive(false);
    root.setActive(true);
    return panel;
}

void AdPanel::awake() {
    if (engine::Button* button = closeButton.get())
        closeClick = button->onClick.subscribe([this] { OnCloseClick(); });
}

void AdPanel::onDestroy() {
    // The handler captures this panel, so its subscription must not outlive it.
    closeClick.reset();
}

void AdPanel::OnCloseClick() {
    AdsManager* ads = AdsManager::Instance();
    const AdPresentation* presentation = ads ? ads->Presentation() : nullptr;
    // Asked again at the click, because the button's visibility only reflects the last Refresh.
    if (!presentation || !presentation->CanClose()) return;
    ads->Network().ClosePresentation();
    // Gone in the same moment, not at the next update: until then the cover would still take what the rest
    // of the frame reads or taps, though nothing is shown under it any more.
    Refresh();
}

void AdPanel::update() {
    Refresh();
}

void AdPanel::Refresh() {
    AdsManager* ads = AdsManager::Instance();
    const AdPresentation* presentation = ads ? ads->Presentation() : nullptr;
    const bool showing = presentation && presentation->IsShowing();
    if (engine::GameObject* object = banner.get()) {
        // The banner gives way while a full-screen advertisement is showing.
        const bool bannerShown = ads && ads->Network().BannerVisible() && !showing;
        // This runs every frame, so the active state is written only when it changes.
        if (object->activeSelf() != bannerShown) object->setActive(bannerShown);
    }
    engine::GameObject* cover = fullScreen.get();
    if (!cover) return;
    if (cover->activeSelf() != showing) cover->setActive(showing);
    // Past this point presentation cannot be null, since showing requires it.
    if (!showing) return;

    const bool rewarded = presentation->Showing() == AdKind::Rewarded;
    if (engine::Text* text = title.get()) text->setText(rewarded ? RewardedTitle : InterstitialTitle);
    if (engine::Text* text = countdown.get()) {
        // Rounded up, so 4.2 seconds left reads 5 and the text empties only when no time remains;
        // a negative rest counts as 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0f, presentation->SecondsLeft())));
        text->setText(seconds > 0 ? std::to_string(seconds) : "");
    }
    if (engine::Text* text = hint.get()) {
        const char* line = "";
        // An interstitial has no hint; for a rewarded advertisement the line changes once the
        // reward is earned.
        if (rewarded) line = presentation->Rewarded() ? RewardEarnedText : CloseEarlyText;
        text->setText(line);
    }
    if (engine::Button* button = closeButton.get()) {
        // The same condition that OnCloseClick tests, so the button is hidden while a click on it
        // would be ignored.
        const bool closable = presentation->CanClose();
        if (button->gameObject().activeSelf() != closable) button->gameObject().setActive(closable);
    }
}

}  // namespace hideaway
