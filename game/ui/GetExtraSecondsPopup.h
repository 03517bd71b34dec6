#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/events/RoundEvents.h"
#include "game/widgets/Popup.h"

#include <glm/vec4.hpp>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

// The offer of extra seconds to the player as hunter when the seek time has run out, paid by a rewarded
// video.
class GetExtraSecondsPopup : public Popup {
public:
    static constexpr const char* Name = "Get Extra Seconds";
    static constexpr const char* TitleText = "OUT OF TIME!";
    static constexpr const char* OfferText = "WATCH A VIDEO FOR 10 MORE SECONDS";
    static constexpr const char* WatchText = "+10 SEC";
    static constexpr const char* NoThanksText = "NO, THANKS";
    static constexpr const char* GoText = "GO!";

    static inline engine::Event<float>& EventApplyExtraSeconds = RoundEvents::ApplyExtraSeconds;
    static inline engine::Event<>& EventSkipAd = RoundEvents::SkipExtraSecondsAd;

    float popUpInTime = 0.3f;
    float popOutUpTime = 0.5f;
    engine::Ease popUpInEase = engine::Ease::OutBack;
    engine::Ease popUpOutEase = engine::Ease::InBack;
    engine::Ref<engine::GameObject> popUpObject;
    engine::Ref<engine::GameObject> bigGoObject;
    engine::Ref<engine::Button> adReviveButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Text> noThanksText;
    glm::vec4 unactiveButtonColor{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 activeButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    float appearingTime = 1.0f;
    float extraTimeReward = 10.0f;

    // The panel on a canvas of the offers, inactive until launched.
    static GetExtraSecondsPopup& Create(engine::Transform& canvas);

    // Without a network or a rewarded video nothing opens and the offer is given up at once.
    void Launch() override;
    void OnAdClick();
    void OnNoThanksClick();

    void awake() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Routine EnableDeclineLater();
    engine::Routine PopOutAfterTheVideo();
    void SetDeclineInteractable(bool interactable);
    void PopOut(float seconds, engine::Ease ease, bool grant);
    static void SetHunterCanPunch(bool canPunch);
    static void SetJoystickShown(bool shown);

    bool open = false;
    engine::Subscription adClick, noThanksClick, resultScreenShow;
};

}  // namespace hideaway
