#pragma once

#include "engine/core/Object.h"
#include "engine/core/StaticEvent.h"
#include "engine/tween/Ease.h"
#include "game/tools/Singletons.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace hideaway {

class RewardButtonController;

// The chance to play the next round as the hunter, opened by the start button in place of a start: the first
// time for free (unless the roulette has already drawn the player as the hunter), later every few games for a
// rewarded video.
class PlayAsHunterPopup : public CurrentComponent<PlayAsHunterPopup> {
public:
    static constexpr const char* PrefFirstShow = "FirstHunterProposalPopup";
    static constexpr const char* PrefLastRound = "HunterProposalPopupLastRound";
    static constexpr const char* PrefNumber = "HunterProposalNumber";
    static constexpr const char* TitleText = "PLAY AS THE HUNTER?";
    static constexpr const char* FreeText = "TRY FOR FREE";
    static constexpr const char* VideoText = "PLAY";

    static PlayAsHunterPopup* Instance() { return Current(); }

    float popUpTime = 0.25f;
    engine::Ease popUpEase = engine::Ease::OutBack;
    engine::Ref<engine::GameObject> popUpObject;
    engine::Ref<engine::Image> raycastBlocker;
    engine::Ref<engine::Button> firstLaunchButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<RewardButtonController> rewardClickButton;
    int firstShowDelay = 1;
    int regularShowDelay = 5;

    static PlayAsHunterPopup& Create(engine::Transform& canvas);

    void awake() override;
    void onDestroy() override;

    // True when the offer opened; the start that asked is then abandoned.
    bool TryToShow();
    // A game started as the hunter through the start screen's paid button.
    void UpdateLastHunterRound();

    void OnCloseClick();
    void OnFreeClick();
    void OnRewardClick();

    bool IsOpen() const { return open; }
    bool FreeOfferUsed() const { return firstShow; }
    int ShowNumber() const { return showNumber; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Open();
    void CloseWindow();
    void PlayAsHunter(bool afterVideo);
    void NextNumber();
    static int PlayedGames();

    int lastRewardedRound = 0;
    bool firstShow = false;
    bool remoteShowAllowed = true;
    int showNumber = 1;
    bool open = false;
    engine::Subscription firstClick, closeClick, rewardClick, chosenAsHunter;
};

}  // namespace hideaway
