/*
 * Declares the rating window, whose open flag decides whether a click still counts.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tools/Singletons.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace hideaway {

// Asks once per installation, after the fourth finished game, for a rating in the store.
class ReviewPopup : public CurrentComponent<ReviewPopup> {
public:
    // Matched exactly against the played-game count, not as a minimum.
    static constexpr int GamesBeforeAsking = 4;
    static constexpr const char* TitleText = "ENJOYING THE GAME?";
    static constexpr const char* ReviewText = "RATE US";
    static constexpr const char* LaterText = "LATER";

    // The window panel, a child of the object that carries this component; hiding it leaves the
    // component listening.
    engine::Ref<engine::GameObject> popUpObject;
    engine::Ref<engine::Button> reviewBtn;
    engine::Ref<engine::Button> closeBTN;

    static ReviewPopup& Create(engine::Transform& canvas);

    void awake() override;
    void onDestroy() override;

    void Launch();
    void OnReviewClick();
    void OnCloseClick();
    bool IsOpen() const { return open; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Close(bool review);

    bool open = false;
    // gameFinished is held from awake to onDestroy, the two click subscriptions from Launch to
    // Close.
    engine::Subscription gameFinished, reviewClick, closeClick;
};

}  // namespace hideaway
