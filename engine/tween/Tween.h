#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class Graphic;
class TweenModule;

enum class LoopType { Restart, Yoyo };
// Shortest: the rotation takes the short way to the target. FullTurns: the Euler angles run through the whole
// difference, so 0 -> 4 * 360 + 60 spins four times before it stops at 60.
enum class RotateMode { Shortest, FullTurns };

// A handle to a running tween or sequence. Handles are cheap values; one whose tween has finished or was
// killed reads invalid and ignores every call.
//
// Tweens run in scaled game time (Time::deltaTime, so a time scale of 0 holds them) unless set unscaled. They
// are advanced once a frame by the TweenModule of the engine's persistent scene, in its advance hook: after
// the frame's updates and routines, before lateUpdate. Start values are read when a tween starts moving
// (after its delay). A tween whose target (or link) is destroyed dies quietly, without its callbacks.
class Tween {
public:
    Tween() = default;

    bool isValid() const;
    bool isPlaying() const;  // valid and not paused
    // Seconds played since the delay ran out; 0 for an invalid handle.
    float elapsed() const;

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // loops: how often it plays, -1 for ever. Yoyo plays every second loop backwards.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setUnscaled(bool unscaled = true);
    // The tween dies quietly with this object too (for float tweens whose setter reaches into it).
    Tween& setLink(const Object& link);
    Tween& onComplete(std::function<void()> callback);

    void pause();
    void play();
    // Stops the tween; with complete, it first jumps to its end and runs its completion callback.
    void kill(bool complete = false);
    void complete() { kill(true); }

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.module_ == b.module_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    friend class TweenModule;
    friend class Sequence;
    Tween(uint64_t module, uint32_t slot, uint32_t generation)
        : module_(module), slot_(slot), generation_(generation) {}

    uint64_t module_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Tweens and callbacks laid out on one time line. Children handed to a sequence are played by it and no
// longer by themselves; a child with endless loops plays once there.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& append(Tween tween);
    // Together with the last appended (or joined) tween.
    Sequence& join(Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    // At a time of its own, leaving the end of the sequence alone unless it reaches further.
    Sequence& insert(float atTime, Tween tween);

    // Length of one loop so far.
    float duration() const;
};

Tween tweenPosition(Transform& target, const glm::vec3& to, float duration);
Tween tweenLocalPosition(Transform& target, const glm::vec3& to, float duration);
// Only the local y; x and z stay free for others.
Tween tweenLocalPositionY(Transform& target, float to, float duration);
Tween tweenLocalScale(Transform& target, const glm::vec3& to, float duration);
Tween tweenLocalRotation(Transform& target, const glm::vec3& toEulerDegrees, float duration,
                         RotateMode mode = RotateMode::Shortest);
Tween tweenAnchoredPosition(RectTransform& target, const glm::vec2& to, float duration);
Tween tweenColor(Graphic& target, const glm::vec4& to, float duration);
// Only the alpha; the colour channels stay.
Tween tweenAlpha(Graphic& target, float to, float duration);
Tween tweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
// Shakes the local rotation about where it was: `vibrato` swings a second, each up to `strength` degrees per
// axis, fading out towards the end when decaying. The rotation is put back exactly at the end.
Tween shakeRotation(Transform& target, float duration, const glm::vec3& strength, int vibrato = 10,
                    bool decaying = true);
Sequence sequence();

// Stops every tween and sequence whose target or link is `target`; with complete, each first jumps to its end
// and runs its completion callback. Returns how many were stopped.
int killTweensOf(const Object& target, bool complete = false);

}  // namespace engine
