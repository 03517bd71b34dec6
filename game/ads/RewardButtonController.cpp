/*
 * Runs a routine that locks the button, turns the spinner and checks once a frame whether a video
 * can be shown. At the first success it unlocks the button, hides the spinner and ends. Nothing is
 * checked after that, so Restart or a fresh enable is needed to lock the button for the next
 * video.
 */
#include "game/ads/RewardButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"

namespace hideaway {

engine::Button* RewardButtonController::Button() const {
    return videoButton.get();
}

void RewardButtonController::onEnable() {
    if (autoStart) {
        waitRoutine = startRoutine(WaitForVideo());
    } else {
        SetSpinnerShown(false);
    }
}

void RewardButtonController::onDisable() {
    if (waitRoutine) stopRoutine(*waitRoutine);
    // An empty handle makes Restart do nothing while the component is disabled. A wait that merely
    // finishes keeps its handle, so Restart still works then.
    waitRoutine.reset();
}

void RewardButtonController::Restart() {
    if (!waitRoutine) return;
    stopRoutine(*waitRoutine);
    waitRoutine = startRoutine(WaitForVideo());
}

bool RewardButtonController::VideoCanBeShown() const {
    const AdsManager* ads = AdsManager::Instance();
    return !debug && engine::Application::isInternetReachable() && ads && ads->IsRewardVideoReady();
}

void RewardButtonController::SetSpinnerShown(bool shown) {
    if (engine::Image* spinner = spinnerImage.get()) spinner->gameObject().setActive(shown);
}

engine::Routine RewardButtonController::WaitForVideo() {
    if (engine::Button* button = videoButton.get()) button->setInteractable(false);
    SetSpinnerShown(true);
    if (engine::Image* spinner = spinnerImage.get())
        spinner->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    while (!VideoCanBeShown()) {
        // Unscaled time keeps the spinner turning when game time is slowed or stopped. At 90
        // degrees a second, a frame of 0.02 s turns it 1.8 degrees.
        if (engine::Image* spinner = spinnerImage.get())
            spinner->transform().rotate(glm::vec3(0.0f, 0.0f, 1.0f),
                                        engine::Time::unscaledDeltaTime() * rotationSpeed);
        co_await engine::nextFrame;
    }
    if (engine::Button* button = videoButton.get()) button->setInteractable(true);
    SetSpinnerShown(false);
}

}  // namespace hideaway
