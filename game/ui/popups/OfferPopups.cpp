/*
 * Creates the offer panels and holds the grow and shrink animations they share. Two of the panels
 * are only created, while the others are also registered with the launcher under their names.
 */
#include "game/ui/popups/OfferPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenModule.h"

#include "game/ui/GetExtraSecondsPopup.h"
#include "game/ui/popups/CoinOfferPopup.h"
#include "game/ui/popups/PlayAsHunterPopup.h"
#include "game/ui/popups/ReviewPopup.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

void BuildOffers(engine::Transform& canvas, PopupLauncher& launcher) {
    PlayAsHunterPopup::Create(canvas);
    ReviewPopup::Create(canvas);
    launcher.Register(CoinOfferPopup::WelcomeBackName,
                      engine::Ref<Popup>(CoinOfferPopup::Create(canvas, CoinOfferPopup::Kind::WelcomeBack)));
    launcher.Register(CoinOfferPopup::MoneyOfferName,
                      engine::Ref<Popup>(CoinOfferPopup::Create(canvas, CoinOfferPopup::Kind::MoneyOffer)));
    launcher.Register(GetExtraSecondsPopup::Name, engine::Ref<Popup>(GetExtraSecondsPopup::Create(canvas)));
}

void GrowOfferIn(engine::Transform& panel, float seconds, engine::Ease ease) {
    // A shrink still running would fight over the same scale. Setting zero next makes the growth
    // start from nothing even if the panel was caught halfway.
    engine::killTweensOf(panel);
    panel.setLocalScale(glm::vec3(0.0f));
    engine::tweenLocalScale(panel, glm::vec3(1.0f), seconds).setEase(ease).setUnscaled(true);
}

void ShrinkOfferAway(engine::GameObject* panel, float seconds, engine::Ease ease,
                     std::function<void()> hidden) {
    if (!panel) {
        hidden();
        return;
    }
    // Starts from the current scale, so a panel closed while still growing shrinks from where it
    // is.
    engine::killTweensOf(panel->transform());
    engine::tweenLocalScale(panel->transform(), glm::vec3(0.0f), seconds)
        .setEase(ease)
        .setUnscaled(true)
        .onComplete(std::move(hidden));
}

}  // namespace hideaway
