#include "game/units/input/HintAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/RoundEvents.h"
#include "game/widgets/Theme.h"

namespace hideaway {

namespace {

// One stroke of the hint: the finger lands, drags out to the right, sweeps across to the left and lifts, in a
// loop. Offsets are canvas units from where the hand rests.
glm::vec2 HandOffset(float seconds, float& pressed) {
    constexpr float Period = 2.4f;
    constexpr float Reach = 230.0f;
    const float t = std::fmod(seconds, Period) / Period;
    pressed = t > 0.08f && t < 0.9f ? 1.0f : 0.0f;
    const float sweep = std::sin(t * 2.0f * 3.14159265f);
    return {Reach * sweep, 60.0f * std::sin(t * 4.0f * 3.14159265f) - 20.0f * pressed};
}

}  // namespace

HintAnimation& HintAnimation::Create(engine::Transform& canvas) {
    using theme::Box;
    engine::GameObject& holder = engine::createStretchedUIObject("Hint Holder", &canvas);
    // Over the joystick's resting base; nothing here takes the pointer, so the stick under it still does.
    engine::GameObject& object =
        theme::Node("Hint Hand", holder.transform(), Box::At({0.5f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}));
    engine::Image& ring =
        theme::Icon("Hint Touch", object.transform(), Box::At({0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f}),
                    theme::icon::Ring, theme::White);
    engine::Image& hand = theme::Icon("Hint Hand Icon", object.transform(),
                                      Box::At({0.5f, 0.5f}, {60.0f, -90.0f}, {200.0f, 200.0f}),
                                      theme::icon::Hand, theme::White);
    hand.outlineColor = theme::Outline;
    hand.outlineWidth = 6.0f;
    auto& animator = object.addComponent<engine::Animator>();
    auto& motion = object.addComponent<HintHandMotion>();
    motion.animator = engine::Ref<engine::Animator>(animator);
    motion.touch = engine::Ref<engine::Image>(ring);
    object.setActive(false);
    auto& hint = holder.addComponent<HintAnimation>();
    hint.hand = &animator;
    return hint;
}

void HintHandMotion::lateUpdate() {
    engine::Animator* clock = animator.get();
    auto* rect = gameObject().getComponent<engine::RectTransform>();
    if (!clock || !rect) return;
    float pressed = 0.0f;
    rect->setAnchoredPosition(HandOffset(clock->playbackTime(), pressed));
    if (engine::Image* ring = touch.get()) ring->color.a = 0.25f + 0.5f * pressed;
}

void HintAnimation::awake() {
    hideStagePlayerStart = RoundEvents::HideStagePlayerStart.subscribe([this] { StartHint(); });
    seekStagePlayerStart = RoundEvents::SeekStagePlayerStart.subscribe([this] { StartHint(); });
    winStart = RoundEvents::WinStageStart.subscribe([this] { StopHint(); });
    tailsWinStart = RoundEvents::TailsWinStageStart.subscribe([this] { StopHint(); });
    loseStart = RoundEvents::LoseStageStart.subscribe([this] { StopHint(); });
    tailsLoseStart = RoundEvents::TailsLoseStageStart.subscribe([this] { StopHint(); });
    seekStageBotStart = RoundEvents::SeekStageBotStart.subscribe([this] { StopHint(); });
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
