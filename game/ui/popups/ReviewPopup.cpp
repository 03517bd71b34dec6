/*
 * Builds the rating window, opens it when the finished-game count reaches its mark, and closes it
 * on either button. Create puts the component on a root that stays active and hides just the
 * window panel beneath it, so the popup can listen for finished games while nothing is shown.
 * Launch subscribes the two buttons; both click handlers lead to Close, which drops those
 * subscriptions, reports the answer and shrinks the panel away.
 */
#include "game/ui/popups/ReviewPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/GameCounter.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameSettings.h"
#include "game/widgets/Theme.h"

namespace hideaway {

ReviewPopup& ReviewPopup::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& root = theme::Node("Review Popup", canvas, Box::Fill());
    engine::GameObject& panelRoot = theme::Node("Review Window", root.transform(), Box::Fill());
    theme::Panel("Review Shade", panelRoot.transform(), Box::Fill(), theme::Shade, 0.0f);
    engine::Image& panel =
        theme::Panel("Review Panel", panelRoot.transform(),
                     Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 720.0f}), theme::PanelLight);
    panel.lipHeight = theme::LipHeight;
    engine::Transform& face = panel.transform();
    theme::Label("Review Title", face, Box::At({0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 130.0f}), TitleText,
                 theme::HeadingSize - 16, theme::Blue);
    // Offsets run -280, -140, 0, 140, 280, which centres the row; stars 120 wide at a step of 140
    // leave gaps of 20.
    for (int i = 0; i < 5; ++i) {
        theme::Icon("Review Star", face, Box::At({0.5f, 0.5f}, {(i - 2) * 140.0f, 40.0f}, {120.0f, 120.0f}),
                    theme::icon::Star, theme::Yellow)
            .raycastTarget = false;
    }
    engine::Button& review = theme::Button(
        "Review Button", face, Box::At({0.5f, 0.0f}, {0.0f, 220.0f}, {520.0f, 150.0f}), ReviewText);
    engine::Button& later =
        theme::Button("Review Later", face, Box::At({0.5f, 0.0f}, {0.0f, 80.0f}, {360.0f, 100.0f}), LaterText,
                      theme::Blue, theme::BodySize);
    root.setActive(false);  // wakes below with its fields set
    auto& popup = root.addComponent<ReviewPopup>();
    popup.popUpObject = engine::Ref<engine::GameObject>(panelRoot);
    popup.reviewBtn = engine::Ref<engine::Button>(review);
    popup.closeBTN = engine::Ref<engine::Button>(later);
    panelRoot.setActive(false);
    root.setActive(true);
    return popup;
}

void ReviewPopup::awake() {
    CurrentComponent::awake();
    gameFinished = GameCounter::EventOnGameFinished.subscribe([this] {
        // The test is for equality: the fourth finished game opens the window, a fifth does not,
        // even if the offer was left unanswered.
        const GameCounter* counter = GameCounter::Current();
        // The count only grows and is kept, so this is once per installation.
        if (counter && counter->PlayedGameCount() == GamesBeforeAsking) Launch();
    });
}

void ReviewPopup::onDestroy() {
    gameFinished.reset();
    reviewClick.reset();
    closeClick.reset();
}

void ReviewPopup::Launch() {
    engine::GameObject* panel = popUpObject.get();
    if (!panel) return;
    open = true;
    panel->setActive(true);
    // A shrink still running from Close would fight the growth and could end by hiding the
    // reopened panel.
    engine::killTweensOf(panel->transform());
    panel->transform().setLocalScale(glm::vec3(0.8f));
    engine::tweenLocalScale(panel->transform(), glm::vec3(1.0f), 0.2f)
        .setEase(engine::Ease::OutBack)
        .setUnscaled(true);
    if (engine::Button* button = reviewBtn.get())
        reviewClick = button->onClick.subscribe([this] { OnReviewClick(); });
    if (engine::Button* button = closeBTN.get())
        closeClick = button->onClick.subscribe([this] { OnCloseClick(); });
}

void ReviewPopup::OnReviewClick() {
    // A click that arrives once the window is closing is dropped, so one opening reports one
    // answer.
    if (!open) return;
    const PublisherSettings* publisher = PublisherSettings::Instance();
    // Missing settings give an empty address, handled like an unconfigured page: a warning, and
    // the window still closes and reports a review.
    const std::string url = publisher ? publisher->Settings().StorePageUrl() : std::string();
    if (url.empty()) {
        engine::Debug::warning("ReviewPopup: no store page is configured; nothing to open");
    } else {
        engine::Application::openURL(url);
    }
    Close(true);
}

void ReviewPopup::OnCloseClick() {
    if (open) Close(false);
}

void ReviewPopup::Close(bool review) {
    // The flag and the click subscriptions go before the shrink starts, since the panel stays
    // visible for another 0.2 seconds.
    open = false;
    reviewClick.reset();
    closeClick.reset();
    AnalyticsEvents::RateUs(review);
    engine::GameObject* panel = popUpObject.get();
    if (!panel) return;
    // The callback runs after this method has returned, so it holds a Ref and checks it again in
    // case the panel has gone by then.
    const engine::Ref<engine::GameObject> target(*panel);
    engine::killTweensOf(panel->transform());
    engine::tweenLocalScale(panel->transform(), glm::vec3(0.8f), 0.2f)
        .setEase(engine::Ease::InBack)
        .setUnscaled(true)
        .onComplete([target] {
            if (engine::GameObject* object = target.get()) object->setActive(false);
        });
}

}  // namespace hideaway
