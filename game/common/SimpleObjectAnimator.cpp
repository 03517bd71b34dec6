/*
 * Builds an endless turn and an endless back-and-forth move at start, each only if switched on
 * with a positive speed. A routine then pauses and resumes both together for the life of the
 * component. The two flags record which tweens exist, so the other methods touch only those.
 */
#include "game/common/SimpleObjectAnimator.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/tools/Waiters.h"

namespace hideaway {

void SimpleObjectAnimator::start() {
    engine::Transform& t = transform();
    if (rotate && rotationSpeed > 0.0f) {
        const glm::vec3 turn(0.0f, negative ? -360.0f : 360.0f, 0.0f);
        // The duration follows from the speed: 90 degrees per second makes a full turn in 4
        // seconds.
        rotationTween = engine::tweenLocalRotation(t, t.localEulerAngles() + turn, 360.0f / rotationSpeed,
                                                   engine::RotateMode::FullTurns);
        rotationTween.setEase(rotationEase).setLoops(-1, engine::LoopType::Restart).setLink(gameObject());
        hasRotation = true;
    }
    if (move && moveSpeed > 0.0f) {
        // Both ends are fixed in world space from the position at start; later changes to the
        // offsets have no effect.
        const glm::vec3 origin = t.position();
        const glm::vec3 from = origin + startPointOffset;
        const glm::vec3 to = origin + endPointOffset;
        t.setPosition(from);
        // Seconds for one way: ends 3 units apart at speed 1.5 take 2 seconds.
        const float leg = glm::length(to - from) / moveSpeed;
        moveSequence = engine::sequence();
        moveSequence.append(engine::tweenPosition(t, to, leg).setEase(movingEase));
        moveSequence.append(engine::tweenPosition(t, from, leg).setEase(movingEase));
        // The second leg ends at the starting point, so a restart shows no jump.
        moveSequence.setLoops(-1, engine::LoopType::Restart);
        moveSequence.setLink(gameObject());
        hasMove = true;
    }
    playing = true;
    startRoutine(PlayAndPause());
}

void SimpleObjectAnimator::onDestroy() {
    if (hasRotation) rotationTween.kill();
    if (hasMove) moveSequence.kill();
}

void SimpleObjectAnimator::SetPlaying(bool play) {
    playing = play;
    if (hasRotation) play ? rotationTween.play() : rotationTween.pause();
    if (hasMove) play ? moveSequence.play() : moveSequence.pause();
}

engine::Routine SimpleObjectAnimator::PlayAndPause() {
    for (;;) {
        SetPlaying(true);
        co_await CashedWait::ForSeconds(activeTime);
        SetPlaying(false);
        co_await CashedWait::ForSeconds(idleTime);
    }
}

}  // namespace hideaway
