#include "game/units/input/HintAnimation.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {

HintAnimation& HintAnimation::Create(engine::Transform& canvas) {
    engine::GameObject& holder = engine::createStretchedUIObject("Hint Holder", &canvas);
    engine::GameObject& object = engine::createUIObject("Hint Hand", &holder.transform());
    auto* rect = object.getComponent<engine::RectTransform>();
    rect->setAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    rect->setSizeDelta({220.0f, 220.0f});
    auto& image = object.addComponent<engine::Image>();
    image.icon = "hint_hand";
    image.raycastTarget = false;
    auto& animator = object.addComponent<engine::Animator>();
    object.setActive(false);
    auto& hint = holder.addComponent<HintAnimation>();
    hint.hand = &animator;
    return hint;
}

void HintAnimation::awake() {
    hideStagePlayerStart = HideStagePlayer::EventStageStart.subscribe([this] { StartHint(); });
    seekStagePlayerStart = SeekStagePlayer::EventStageStart.subscribe([this] { StartHint(); });
    winStart = WinStage::EventStageStart.subscribe([this] { StopHint(); });
    tailsWinStart = TailsWinStage::EventStageStart.subscribe([this] { StopHint(); });
    loseStart = LoseStage::EventStageStart.subscribe([this] { StopHint(); });
    tailsLoseStart = TailsLoseStage::EventStageStart.subscribe([this] { StopHint(); });
    seekStageBotStart = SeekStageBot::EventStageStart.subscribe([this] { StopHint(); });
}

void HintAnimation::onDestroy() {
    hideStagePlayerStart.reset();
    seekStagePlayerStart.reset();
    winStart.reset();
    tailsWinStart.reset();
    loseStart.reset();
    tailsLoseStart.reset();
    seekStageBotStart.reset();
}

FixedJoystick* HintAnimation::Joystick() const {
    if (FixedJoystick* given = fixedJoystick.get()) return given;
    return FixedJoystick::Instance();
}

void HintAnimation::SetHandShown(bool shown) {
    if (hand) hand->gameObject().setActive(shown);
}

void HintAnimation::StartHint() {
    if (!gameObject().activeInHierarchy()) return;
    stopRoutine(animationRoutine);
    // A stop disables the hand's animation; a new round's hint plays it again.
    if (hand) hand->setEnabled(true);
    animationRoutine = startRoutine(Animation());
}

void HintAnimation::StopHint() {
    if (isRoutineRunning(animationRoutine)) stopRoutine(animationRoutine);
    animationRoutine = {};
    if (hand) hand->setEnabled(false);
    // A hand left on screen through the seek stage would point at a stick that no longer steers anything.
    SetHandShown(false);
}

engine::Routine HintAnimation::Animation() {
    SetHandShown(true);
    for (;;) {
        const FixedJoystick* joystick = Joystick();
        if (joystick && !joystick->JoystickInDeadZone()) break;
        co_await engine::nextFrame;
    }
    animationRoutine = {};
    SetHandShown(false);
}

}  // namespace hideaway
