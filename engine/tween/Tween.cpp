/*
 * Builds tweens and sequences and gives callers handles to control them. A handle owns nothing:
 * each call looks its record up in the current TweenModule, and when there is none the call does
 * nothing or returns a zero value, so handles may be kept after their tween is gone. Makers create
 * a record and fill in its goal, and the setters then adjust it and return the handle for
 * chaining. A sequence gathers tweens at start times worked out as they are added, so it has to be
 * put together before it starts playing.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using Kind = TweenModule::Kind;

// Also hands back the module, which is null when no engine runs. A non-null result means the
// module is set too, so callers check only the result.
TweenModule::Data* dataOf(const Tween& handle, TweenModule*& module) {
    module = TweenModule::current();
    return module ? module->find(handle) : nullptr;
}

TweenModule::Data* dataOf(const Tween& handle) {
    TweenModule* module = nullptr;
    return dataOf(handle, module);
}

TweenModule* moduleOrLog() {
    TweenModule* module = TweenModule::current();
    if (!module) Debug::error("Tween: no engine is running; the tween is not made");
    return module;
}

}  // namespace

// ---- handles
// ---------------------------------------------------------------------------------------------------

bool Tween::isValid() const {
    return dataOf(*this) != nullptr;
}

// Looks at the pause flag alone, so a tween still waiting out its delay counts as playing.
bool Tween::isPlaying() const {
    const TweenModule::Data* d = dataOf(*this);
    return d && !d->paused;
}

float Tween::elapsed() const {
    const TweenModule::Data* d = dataOf(*this);
    return d ? d->elapsed : 0.0f;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenModule::Data* d = dataOf(*this)) d->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (TweenModule::Data* d = dataOf(*this)) {
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            Debug::warning(str("Tween: a delay of ", seconds, " seconds is not usable; 0 is used"));
            seconds = 0.0f;
        }
        // Checked after the value itself, so an unusable delay on a child logs both warnings.
        if (d->isChild) {
            Debug::warning("Tween: the delay of a tween already in a sequence stays as it was");
            return *this;
        }
        d->delay = seconds;
        // The countdown is only reset before the start; later calls change the stored delay but do
        // not make a running tween wait again.
        if (!d->started) d->delayLeft = seconds;
    }
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenModule::Data* d = dataOf(*this)) {
        if (d->isChild) {
            Debug::warning("Tween: the loops of a tween already in a sequence stay as they were");
            return *this;
        }
        // -1 is the one negative value let through; 0 or -2 becomes 1, and the loop type is still
        // applied.
        if (loops == 0 || loops < -1) {
            Debug::warning(str("Tween: ", loops, " loops is not a count; the tween plays once"));
            loops = 1;
        }
        d->loops = loops;
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (TweenModule::Data* d = dataOf(*this)) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::setLink(const Object& link) {
    if (TweenModule::Data* d = dataOf(*this)) {
        // The cast is there because Ref takes a mutable pointer; nothing is written to the object
        // here. A second call replaces the first link.
        d->link = Ref<Object>(const_cast<Object*>(&link));
        d->linkKey = &link;
        d->hasLink = true;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    // One callback is kept, so a later call replaces the earlier one.
    if (TweenModule::Data* d = dataOf(*this)) d->onComplete = std::move(callback);
    return *this;
}

void Tween::pause() {
    if (TweenModule::Data* d = dataOf(*this)) d->paused = true;
}

void Tween::play() {
    if (TweenModule::Data* d = dataOf(*this)) d->paused = false;
}

void Tween::kill(bool complete) {
    TweenModule* module = nullptr;
    // The module's kill takes a bare slot, so the handle is looked up first and a stale one stops
    // here.
    if (dataOf(*this, module)) module->kill(slot_, complete);
}

// ---- sequences
// -------------------------------------------------------------------------------------------------

namespace {

// The sequence and the child, or null with a log line when either cannot take part.
TweenModule::Data* sequenceFor(const Sequence& seq, TweenModule*& module) {
    TweenModule::Data* s = dataOf(seq, module);
    if (!s) return nullptr;
    if (s->started) {
        Debug::warning("Tween: a sequence that has started playing takes nothing more");
        return nullptr;
    }
    return s;
}

}  // namespace

Sequence& Sequence::append(Tween tween) {
    TweenModule* module = nullptr;
    if (TweenModule::Data* s = sequenceFor(*this, module)) {
        if (!module->find(tween)) {
            Debug::warning("Tween: a finished or killed tween cannot join a sequence");
            return *this;
        }
        // Read before the child is added, or its own length would count towards its start. After a
        // first tween of 1 second, the next append starts at 1, and joins that follow it start at
        // 1 as well.
        const float start = module->sequenceDuration(*s);
        s->lastJoinStart = start;
        module->addToSequence(slot_, tween.slot_, start);
    }
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    TweenModule* module = nullptr;
    if (TweenModule::Data* s = sequenceFor(*this, module)) {
        if (!module->find(tween)) {
            Debug::warning("Tween: a finished or killed tween cannot join a sequence");
            return *this;
        }
        // lastJoinStart is left alone, so several joins in a row all start together with the last
        // appended tween.
        module->addToSequence(slot_, tween.slot_, s->lastJoinStart);
    }
    return *this;
}

Sequence& Sequence::insert(float atTime, Tween tween) {
    TweenModule* module = nullptr;
    if (TweenModule::Data* s = sequenceFor(*this, module)) {
        if (!module->find(tween)) {
            Debug::warning("Tween: a finished or killed tween cannot join a sequence");
            return *this;
        }
        if (!std::isfinite(atTime) || atTime < 0.0f) {
            Debug::warning(str("Tween: a sequence has no time ", atTime, "; the tween goes in at 0"));
            atTime = 0.0f;
        }
        // An insert does not move lastJoinStart either, so a join after it still goes with the
        // last append.
        module->addToSequence(slot_, tween.slot_, atTime);
        (void)s;
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TweenModule* module = nullptr;
    if (TweenModule::Data* s = sequenceFor(*this, module)) {
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            Debug::warning(str("Tween: an interval of ", seconds, " seconds is not usable; it is left out"));
            return *this;
        }
        TweenModule::Entry e;
        // An empty entry of no length marks the new end: with a duration of 2 and an interval of
        // 0.5 it sits at 2.5, where the next append begins. A join after it still starts with the
        // last appended tween, before the gap.
        e.start = e.end = module->sequenceDuration(*s) + seconds;
        s->entries.push_back(std::move(e));
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    TweenModule* module = nullptr;
    if (TweenModule::Data* s = sequenceFor(*this, module)) {
        TweenModule::Entry e;
        // Takes no time, so a tween appended next starts at the moment of the callback.
        e.start = e.end = module->sequenceDuration(*s);
        e.callback = std::move(callback);
        s->entries.push_back(std::move(e));
    }
    return *this;
}

float Sequence::duration() const {
    TweenModule* module = nullptr;
    const TweenModule::Data* s = dataOf(*this, module);
    return s ? module->sequenceDuration(*s) : 0.0f;
}

// ---- makers
// ----------------------------------------------------------------------------------------------------

namespace {

// Bit i of the mask stands for component i of the goal, and the default takes all four. The new
// record is used without a check, so create must return a live handle.
Tween make(Kind kind, Object* target, float duration, const glm::vec4& to, uint8_t mask = 0xF) {
    TweenModule* module = moduleOrLog();
    if (!module) return {};
    Tween handle = module->create(kind, target, duration);
    TweenModule::Data* d = module->find(handle);
    d->to = to;
    d->mask = mask;
    return handle;
}

}  // namespace

Tween tweenPosition(Transform& target, const glm::vec3& to, float duration) {
    return make(Kind::Position, &target, duration, glm::vec4(to, 0.0f));
}

Tween tweenLocalPosition(Transform& target, const glm::vec3& to, float duration) {
    return make(Kind::LocalPosition, &target, duration, glm::vec4(to, 0.0f));
}

Tween tweenLocalPositionY(Transform& target, float to, float duration) {
    // Mask 0x2 selects y alone; the zeros for x and z are fillers, not goals.
    return make(Kind::LocalPosition, &target, duration, glm::vec4(0.0f, to, 0.0f, 0.0f), 0x2);
}

Tween tweenLocalScale(Transform& target, const glm::vec3& to, float duration) {
    return make(Kind::LocalScale, &target, duration, glm::vec4(to, 0.0f));
}

Tween tweenLocalRotation(Transform& target, const glm::vec3& toEulerDegrees, float duration,
                         RotateMode mode) {
    const Kind kind = mode == RotateMode::Shortest ? Kind::RotationShortest : Kind::RotationFull;
    Tween handle = make(kind, &target, duration, glm::vec4(toEulerDegrees, 0.0f));
    // Both forms of the goal are stored for either kind. A quaternion cannot tell 370 degrees from
    // 10, while the Euler degrees in the goal can.
    if (TweenModule::Data* d = dataOf(handle)) d->toRotation = eulerToQuat(toEulerDegrees);
    return handle;
}

Tween tweenAnchoredPosition(RectTransform& target, const glm::vec2& to, float duration) {
    return make(Kind::AnchoredPosition, &target, duration, glm::vec4(to, 0.0f, 0.0f));
}

Tween tweenColor(Graphic& target, const glm::vec4& to, float duration) {
    return make(Kind::Color, &target, duration, to);
}

Tween tweenAlpha(Graphic& target, float to, float duration) {
    // The goal sits in the fourth component, where a colour keeps its alpha.
    return make(Kind::Alpha, &target, duration, glm::vec4(0.0f, 0.0f, 0.0f, to));
}

Tween tweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!setter) {
        Debug::warning("Tween: a float tween without a setter has nothing to move; it is not made");
        return {};
    }
    // There is no target object; values pass through the two functions, so whatever they capture
    // must live as long as the tween. Only the setter is checked here.
    Tween handle = make(Kind::Float, nullptr, duration, glm::vec4(to, 0.0f, 0.0f, 0.0f));
    if (TweenModule::Data* d = dataOf(handle)) {
        d->getter = std::move(getter);
        d->setter = std::move(setter);
    }
    return handle;
}

Tween shakeRotation(Transform& target, float duration, const glm::vec3& strength, int vibrato,
                    bool decaying) {
    if (vibrato < 0) {
        Debug::warning(str("Tween: a vibrato of ", vibrato, " is not usable; 0 is used"));
        vibrato = 0;
    }
    // The goal field carries the strength of the shake, not a rotation to end at.
    Tween handle = make(Kind::Shake, &target, duration, glm::vec4(strength, 0.0f));
    if (TweenModule::Data* d = dataOf(handle)) {
        d->vibrato = vibrato;
        d->decaying = decaying;
        // Replaces the default ease; a setEase on the returned handle can still change it.
        d->ease = Ease::Linear;
    }
    return handle;
}

Sequence sequence() {
    TweenModule* module = moduleOrLog();
    if (!module) return {};
    // Made with no length of its own, since duration is worked out from the entries added later.
    const Tween handle = module->create(Kind::Sequence, nullptr, 0.0f);
    Sequence seq;
    // create returns a plain Tween, so its handle is copied into the base part of the Sequence.
    static_cast<Tween&>(seq) = handle;
    return seq;
}

int killTweensOf(const Object& target, bool complete) {
    TweenModule* module = TweenModule::current();
    // Without a module there is nothing to kill, so this returns 0 and logs nothing, unlike the
    // makers.
    return module ? module->killTweensOf(target, complete) : 0;
}

}  // namespace engine
