#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "game/screens/Screen.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollView;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

class ContinueButton;
class PlayerStatusBanner;

// The end of a round: every participant as a banner (alive first, the player on top), the reward counting up,
// the status picture popping in, and the two ways out of the ContinueButton.
class WinLoseScreen : public Screen {
public:
    static constexpr float EndLevelStatsAnimationTime = 1.0f;
    static constexpr int MaxBanners = 10;

    // Raised as either result screen starts to show, with where its coins fly to.
    static inline engine::StaticEvent<engine::RectTransform*> EventScreenShow{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> EventScreenHide{engine::withNoOpSubscriber};

    // The two result screens, each on its own full-screen canvas, disabled until the screen manager shows it.
    // The first one built also brings a RewardSystem when the scene has none yet.
    static WinLoseScreen& CreateWin(engine::Transform* parent);
    static WinLoseScreen& CreateLose(engine::Transform* parent);

    // Set where the scene is built.
    engine::Prefab playerBannerTemplate;
    float bunnersSpacing = 20.0f;
    engine::Ref<engine::Text> moneysEarnedCounter;
    engine::Ref<engine::RectTransform> moneyAnimationTarget;
    engine::Ref<engine::Text> continueButtonText;
    float continueButtonAppearDelay = 3.0f;
    engine::Ref<engine::RectTransform> adContinueButton;
    engine::Ref<engine::Button> adContinueButtonControl;
    float scaleMultiplyer = 1.0f;
    float bounceAnimationSpeed = 1.0f;
    engine::Ref<ContinueButton> continueButton;
    engine::Ref<engine::RectTransform> scrollViewContent;
    engine::Ref<engine::ScrollView> scrollView;
    engine::Ref<engine::Image> statusImage;
    float speedMultiplyer = 8.0f;
    float magnitudeMultiplyer = 10.0f;
    float appearingTime = 0.3f;

    void awake() override;
    void onDestroy() override;
    engine::Routine Show() override;
    engine::Routine Hide() override;

    // The banners in list order; the first BannersInUse() are this showing's.
    const std::vector<engine::Ref<PlayerStatusBanner>>& Banners() const { return playerStatusBanners; }
    int BannersInUse() const { return currentPlayerBannersAmount; }
    // Every routine this screen has started and not yet finished or stopped.
    int RunningRoutines() const;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void PopulateBanners();
    void ArrangeBanners();
    float TemplateHeight() const;
    engine::RoutineHandle Track(engine::Routine routine);
    void StopMoneyAnimation();
    void SetAdButtonInteractable(bool interactable);
    engine::Routine MoneyAnimation();
    engine::Routine StatusImageAppear();
    engine::Routine StatusImageIdle();
    engine::Routine ContinueTextAppear();
    engine::Routine AdButtonPulse();

    std::vector<engine::Ref<PlayerStatusBanner>> playerStatusBanners;
    std::vector<engine::RoutineHandle> activeRoutines;
    engine::RoutineHandle moneyAnimationRoutine;
    engine::RoutineHandle idleStatusImageRoutine;
    glm::vec3 originalAdButtonScale{1.0f};
    glm::vec3 originalStatusScale{1.0f};
    // The status picture's rest angle, read once: read at every showing, the wobble's stopping angle would
    // become the next rest angle and the picture would drift further off each round.
    float startLoseAngle = 0.0f;
    int currentPlayerBannersAmount = 0;
    engine::Subscription x2Pressed;
};

}  // namespace hideaway
