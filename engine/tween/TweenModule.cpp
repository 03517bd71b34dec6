/*
 * Keeps tweens in reusable slots and moves them forward once per advance call. A handle carries a
 * module serial, a slot and a generation, and find accepts it only while these still match a
 * living slot. advance steps standalone tweens itself, while a sequence drives its children
 * through evaluateChild. Values flow from readStart, which captures the start, through
 * applyAtTime, which turns time into an eased fraction, to applyEased, which writes to the target.
 * Ending takes two steps: release marks a slot dead at once, and recycle clears it for reuse when
 * advance compacts its list.
 */
#include "engine/tween/TweenModule.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Starts at 1 because a default-made handle carries module 0, which must match no module.
std::atomic<uint64_t> nextSerial{1};

constexpr uint32_t noChild = UINT32_MAX;

// Turns NaN, infinite and negative times into 0, so -0.5 becomes 0 with a warning. The time
// arithmetic further down relies on finite durations.
float sanitizedSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Debug::warning(str("Tween: ", what, " of ", seconds, " seconds is not usable; 0 is used"));
    return 0.0f;
}

}  // namespace

TweenModule::TweenModule() : serial_(nextSerial.fetch_add(1)) {
    slots_.reserve(64);
    free_.reserve(64);
    active_.reserve(64);
}

TweenModule::~TweenModule() = default;

TweenModule* TweenModule::current() {
    Engine* engine = Engine::tryGet();
    if (!engine) return nullptr;
    return &engine->persistentScene().module<TweenModule>();
}

int TweenModule::activeCount() const {
    int count = 0;
    for (uint32_t slot : active_) {
        const Data& d = *slots_[slot];
        // Between two advances the list may still hold killed tweens and ones that a sequence has
        // taken over, so its size alone would count too many.
        if (d.alive && !d.isChild) ++count;
    }
    return count;
}

// ---- slots
// -----------------------------------------------------------------------------------------------------

uint32_t TweenModule::allocate() {
    if (!free_.empty()) {
        const uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    // Each Data has its own heap block, so references to it survive when a callback creates tweens
    // and slots_ grows in the middle of an advance.
    slots_.push_back(std::make_unique<Data>());
    return static_cast<uint32_t>(slots_.size() - 1);
}

Tween TweenModule::create(Kind kind, Object* target, float duration) {
    const uint32_t slot = allocate();
    Data& d = *slots_[slot];
    // The generation must outlive the reset below; starting again at 1 could make a handle to an
    // earlier tween in this slot valid again.
    const uint32_t generation = d.generation;
    std::vector<Entry> entries = std::move(d.entries);  // keeps its room
    entries.clear();
    d = Data{};
    d.generation = generation;
    d.entries = std::move(entries);
    d.alive = true;
    d.kind = kind;
    d.duration = sanitizedSeconds(duration, "a duration");
    if (target) {
        d.target = Ref<Object>(target);
        d.targetKey = target;
        // The ref reads null once the object is gone, so this flag is what tells a tween that lost
        // its target from one that never had any.
        d.hasTarget = true;
    }
    active_.push_back(slot);
    return Tween(serial_, slot, generation);
}

TweenModule::Data* TweenModule::find(const Tween& handle) {
    if (handle.module_ != serial_ || handle.slot_ >= slots_.size()) return nullptr;
    Data& d = *slots_[handle.slot_];
    return d.alive && d.generation == handle.generation_ ? &d : nullptr;
}

const TweenModule::Data* TweenModule::find(const Tween& handle) const {
    return const_cast<TweenModule*>(this)->find(handle);
}

// Marks the slot dead at once; its callbacks and room are given back only when the frame's list is compacted,
// so that a callback may kill the tween that is running it.
void TweenModule::release(uint32_t slot) {
    Data& d = *slots_[slot];
    if (!d.alive) return;
    d.alive = false;
    // Invalidates the existing handles at once: a handle holding generation 3 no longer matches a
    // slot at 4, even after the slot is reused.
    ++d.generation;
    for (const Entry& e : d.entries) {
        if (e.child != noChild) release(e.child);
    }
}

bool TweenModule::targetAlive(const Data& d) const {
    return (!d.hasTarget || d.target) && (!d.hasLink || d.link);
}

// ---- values
// ----------------------------------------------------------------------------------------------------

void TweenModule::readStart(Data& d) {
    d.started = true;
    Object* target = d.target.get();
    switch (d.kind) {
        case Kind::Position:
            if (target) d.from = glm::vec4(static_cast<Transform*>(target)->position(), 0.0f);
            break;
        case Kind::LocalPosition:
            if (target) d.from = glm::vec4(static_cast<Transform*>(target)->localPosition(), 0.0f);
            break;
        case Kind::LocalScale:
            if (target) d.from = glm::vec4(static_cast<Transform*>(target)->localScale(), 0.0f);
            break;
        case Kind::RotationShortest:
        case Kind::Shake:
            if (target) d.fromRotation = static_cast<Transform*>(target)->localRotation();
            break;
        case Kind::RotationFull:
            if (target) d.from = glm::vec4(static_cast<Transform*>(target)->localEulerAngles(), 0.0f);
            break;
        case Kind::AnchoredPosition:
            if (target)
                d.from = glm::vec4(static_cast<RectTransform*>(target)->anchoredPosition(), 0.0f, 0.0f);
            break;
        case Kind::Color:
        case Kind::Alpha:
            if (target) d.from = static_cast<Graphic*>(target)->color;
            break;
        case Kind::Float:
            d.from.x = d.getter ? d.getter() : 0.0f;
            break;
        case Kind::Sequence:
            break;
    }
}

void TweenModule::applyEased(Data& d, float eased) {
    Object* target = d.target.get();
    // Starts from the target's current value and replaces only the components whose mask bit is
    // set. With mask 2, current (1, 2, 3), from.y 0, to.y 10 and eased 0.5 the result is (1, 5,
    // 3), so another tween may own x and z.
    auto mixMasked = [&](glm::vec3 current) {
        for (int i = 0; i < 3; ++i) {
            if (d.mask & (1u << i)) current[i] = d.from[i] + (d.to[i] - d.from[i]) * eased;
        }
        return current;
    };
    switch (d.kind) {
        case Kind::Position: {
            auto* t = static_cast<Transform*>(target);
            t->setPosition(mixMasked(t->position()));
            break;
        }
        case Kind::LocalPosition: {
            auto* t = static_cast<Transform*>(target);
            t->setLocalPosition(mixMasked(t->localPosition()));
            break;
        }
        case Kind::LocalScale: {
            auto* t = static_cast<Transform*>(target);
            t->setLocalScale(mixMasked(t->localScale()));
            break;
        }
        case Kind::RotationShortest:
            static_cast<Transform*>(target)->setLocalRotation(
                glm::slerp(d.fromRotation, d.toRotation, eased));
            break;
        case Kind::RotationFull:
            static_cast<Transform*>(target)->setLocalEulerAngles(glm::vec3(d.from + (d.to - d.from) * eased));
            break;
        case Kind::AnchoredPosition: {
            auto* r = static_cast<RectTransform*>(target);
            r->setAnchoredPosition(glm::vec2(d.from) + (glm::vec2(d.to) - glm::vec2(d.from)) * eased);
            break;
        }
        case Kind::Color:
            static_cast<Graphic*>(target)->color = d.from + (d.to - d.from) * eased;
            break;
        case Kind::Alpha:
            static_cast<Graphic*>(target)->color.a = d.from.w + (d.to.w - d.from.w) * eased;
            break;
        case Kind::Float:
            if (d.setter) d.setter(d.from.x + (d.to.x - d.from.x) * eased);
            break;
        case Kind::Shake:
        case Kind::Sequence:
            break;
    }
}

float TweenModule::totalDuration(const Data& d) const {
    if (d.loops < 0) return -1.0f;
    // A loop count of 0 plays once, like 1; three loops of 0.5 seconds give 1.5.
    return d.duration * static_cast<float>(std::max(d.loops, 1));
}

void TweenModule::applyAtTime(Data& d, float time) {
    if (!targetAlive(d)) return;
    if (d.kind == Kind::Shake) {
        auto* t = static_cast<Transform*>(d.target.get());
        const float p = d.duration > 0.0f ? time / d.duration : 1.0f;
        if (p >= 1.0f) {
            t->setLocalRotation(d.fromRotation);
            return;
        }
        const float amplitude = d.decaying ? 1.0f - p : 1.0f;
        // Time is in seconds, so vibrato counts full swings per second: at 10, one swing lasts 0.1
        // seconds whatever the duration.
        const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(d.vibrato) * time;
        // The axes swing out of step so that a shake on several axes wobbles rather than tilts.
        const glm::vec3 swing(std::sin(phase), std::sin(phase + 2.1f), std::sin(phase + 4.2f));
        // Built on the stored start rotation, not the current one, so the offsets of successive
        // frames do not add up.
        t->setLocalRotation(d.fromRotation * eulerToQuat(glm::vec3(d.to) * swing * amplitude));
        return;
    }
    // With a duration of 0 there is nothing to divide by, and the tween stands at its end.
    float x = 1.0f;
    if (d.duration > 0.0f) {
        const float loopsPlayed = time / d.duration;
        int loop = static_cast<int>(std::floor(loopsPlayed));
        float p = loopsPlayed - static_cast<float>(loop);
        // At the very end floor points one loop too far. With duration 2, three loops and time 6
        // it gives loop 3, which is pulled back to loop 2 at p = 1; otherwise the value would snap
        // to the start of a fourth loop.
        if (d.loops >= 0 && loop >= std::max(d.loops, 1)) {
            loop = std::max(d.loops, 1) - 1;
            p = 1.0f;
        }
        const bool backward = d.loopType == LoopType::Yoyo && (loop % 2) == 1;
        x = backward ? 1.0f - p : p;
    }
    applyEased(d, evaluateEase(d.ease, x));
}

// ---- playing
// ---------------------------------------------------------------------------------------------------

bool TweenModule::advanceSingle(Data& d, float dt) {
    if (!d.started) {
        if (d.delayLeft > 0.0f) {
            d.delayLeft -= dt;
            if (d.delayLeft > 0.0f) return false;
            // The part of the frame beyond the delay is played, not lost: with 0.010 left and a
            // step of 0.016, the tween moves by 0.006 in this frame.
            dt = -d.delayLeft;
            d.delayLeft = 0.0f;
        }
        readStart(d);
    }
    d.elapsed += dt;
    const float total = totalDuration(d);
    if (total >= 0.0f && d.elapsed >= total) {
        applyAtTime(d, total);
        return true;
    }
    if (total < 0.0f && d.duration > 0.0f) {
        // Endless loops keep their clock small so that float precision holds for hours.
        const float period = d.loopType == LoopType::Yoyo ? 2.0f * d.duration : d.duration;
        // A yoyo's period is the way out and back, so cutting it off keeps the direction: with
        // duration 1, 2.3 becomes 0.3, still forward.
        if (d.elapsed >= period) d.elapsed = std::fmod(d.elapsed, period);
    }
    applyAtTime(d, d.elapsed);
    return false;
}

void TweenModule::evaluateChild(Entry& e, float t, bool backward) {
    Data& c = *slots_[e.child];
    // A child killed by itself keeps its entry until the whole sequence is recycled, so it is
    // passed over here.
    if (!c.alive) return;
    // The child's own delay is part of its span. With start 1, delay 0.5 and duration 2 it moves
    // from 1.5 to 3.5, and t = 2 is its time 0.5.
    const float moveStart = e.start + c.delay;
    if (t < moveStart) {
        if (e.state != Entry::State::Before && c.started) applyAtTime(c, 0.0f);
        e.state = Entry::State::Before;
        return;
    }
    // Read when the time line first reaches the child, after earlier entries have written their
    // values. Later loops reuse these values because started stays set.
    if (!c.started && targetAlive(c)) readStart(c);
    if (t >= e.end) {
        // A frame may step right over a child, from Before to After; its end is still applied.
        // Once After, it leaves the target alone.
        if (e.state != Entry::State::After) {
            e.state = Entry::State::After;
            applyAtTime(c, e.end - moveStart);
            if (!backward && c.onComplete && targetAlive(c)) c.onComplete();
        }
        return;
    }
    e.state = Entry::State::In;
    applyAtTime(c, t - moveStart);
}

void TweenModule::evaluateSequence(Data& seq, float t, bool backward) {
    const size_t count = seq.entries.size();
    for (size_t k = 0; k < count; ++k) {
        if (!seq.alive) return;  // killed by one of its callbacks
        // Rewinding needs the reverse order. If one child moves x from 0 to 1 and the next from 1
        // to 3, the later one must write its 1 first so that the earlier one's 0 is what remains.
        const size_t i = backward ? count - 1 - k : k;
        Entry& e = seq.entries[i];
        if (e.child != noChild) {
            evaluateChild(e, t, backward);
        } else if (e.callback && !backward && !e.fired && t >= e.start) {
            // Set before the call, so a callback that completes its own sequence is not run again
            // by the nested evaluation.
            e.fired = true;
            e.callback();
        }
    }
}

float TweenModule::sequenceDuration(const Data& sequence) const {
    float end = 0.0f;
    // The furthest end, not a sum, because entries may overlap: 0 to 2 together with 1 to 1.5
    // lasts 2 seconds.
    for (const Entry& e : sequence.entries) end = std::max(end, e.end);
    return end;
}

bool TweenModule::advanceSequence(uint32_t slot, float dt) {
    Data& s = *slots_[slot];
    if (!s.started) {
        if (s.delayLeft > 0.0f) {
            s.delayLeft -= dt;
            if (s.delayLeft > 0.0f) return false;
            dt = -s.delayLeft;
            s.delayLeft = 0.0f;
        }
        s.started = true;
        s.forward = true;
        s.seqTime = 0.0f;
    }
    s.elapsed += dt;
    const float length = sequenceDuration(s);
    // A sequence without length plays once, even with endless loops; the loop below would use up
    // no time and never leave.
    if (length <= 0.0f) {
        evaluateSequence(s, 0.0f, false);
        return true;
    }
    // Each round plays up to a loop boundary and carries the rest over. With length 2, time 1.5
    // and a step of 1, it evaluates at exactly 2, then spends 0.5 in the next loop: up to 0.5 on
    // restart, back to 1.5 on yoyo.
    float remaining = dt;
    while (s.alive) {
        if (s.forward) {
            const float t = s.seqTime + remaining;
            if (t < length) {
                s.seqTime = t;
                evaluateSequence(s, t, false);
                return false;
            }
            remaining = t - length;
            s.seqTime = length;
            evaluateSequence(s, length, false);
        } else {
            const float t = s.seqTime - remaining;
            if (t > 0.0f) {
                s.seqTime = t;
                evaluateSequence(s, t, true);
                return false;
            }
            remaining = -t;
            s.seqTime = 0.0f;
            evaluateSequence(s, 0.0f, true);
        }
        if (!s.alive) return false;
        ++s.completedLoops;
        // Returns before any turn or rewind, so the final pose stays on the targets.
        if (s.loops >= 0 && s.completedLoops >= std::max(s.loops, 1)) return true;
        if (s.loopType == LoopType::Yoyo) {
            s.forward = !s.forward;
        } else {
            evaluateSequence(s, 0.0f, true);  // rewinds the children, the last first
            s.seqTime = 0.0f;
        }
        for (Entry& e : s.entries) e.fired = false;
        // A frame longer than whole loops plays only what is left of the last one.
        if (remaining > length) remaining = std::fmod(remaining, length);
    }
    return false;
}

void TweenModule::finish(uint32_t slot) {
    Data& d = *slots_[slot];
    // Released before the callback runs, so the handle already reads invalid there and killing it
    // again does nothing. The callback itself survives until recycle.
    release(slot);
    if (d.onComplete) d.onComplete();
}

void TweenModule::kill(uint32_t slot, bool complete) {
    Data& d = *slots_[slot];
    if (!d.alive) return;
    if (!complete || !targetAlive(d)) {
        release(slot);
        return;
    }
    if (d.kind == Kind::Sequence) {
        if (!d.started) {
            d.started = true;
            d.forward = true;
        }
        evaluateSequence(d, sequenceDuration(d), false);
        if (!d.alive) return;
    } else {
        if (!d.started) readStart(d);
        // applyEased does nothing for a shake; going to its full duration puts the start rotation
        // back.
        if (d.kind == Kind::Shake) {
            applyAtTime(d, d.duration);
        } else {
            applyEased(d, evaluateEase(d.ease, 1.0f));
        }
    }
    finish(slot);
}

void TweenModule::addToSequence(uint32_t sequence, uint32_t child, float start) {
    Data& s = *slots_[sequence];
    Data& c = *slots_[child];
    if (child == sequence || c.isChild) {
        Debug::warning("Tween: a tween can play in one sequence only; it was left where it was");
        return;
    }
    if (c.kind == Kind::Sequence) {
        Debug::warning("Tween: sequences inside sequences are not supported; the inner one plays by itself");
        return;
    }
    if (c.loops < 0) {
        Debug::warning("Tween: a tween with endless loops plays once inside a sequence");
        // Needed before the end is worked out below, as an endless tween reports a total of -1.
        c.loops = 1;
    }
    c.isChild = true;
    c.started = false;
    c.elapsed = 0.0f;
    // The delay now counts as part of the entry's span, so it must not also run down on the
    // child's own clock.
    c.delayLeft = 0.0f;
    Entry e;
    e.start = start;
    e.end = start + c.delay + totalDuration(c);
    e.child = child;
    s.entries.push_back(std::move(e));
}

int TweenModule::killTweensOf(const Object& target, bool complete) {
    int killed = 0;
    const size_t count = slots_.size();
    // Goes through all slots because the children of sequences drop out of active_. Children
    // released with their sequence are dead by the time they are reached, so they are not counted
    // again.
    for (size_t i = 0; i < count; ++i) {
        Data& d = *slots_[i];
        if (!d.alive) continue;
        bool match = (d.hasLink && d.linkKey == &target) || (d.hasTarget && d.targetKey == &target);
        if (!match && d.hasTarget) {
            // Tweens of an object's transform or graphic go with the object as well.
            if (auto* c = dynamic_cast<const Component*>(d.target.get())) match = &c->gameObject() == &target;
        }
        if (!match) continue;
        ++killed;
        kill(static_cast<uint32_t>(i), complete);
    }
    return killed;
}

void TweenModule::advance(float deltaTime) {
    advancing_ = true;
    // Tweens that callbacks create are appended behind this count and first move in the next
    // advance.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = active_[i];
        Data& d = *slots_[slot];
        if (!d.alive || d.isChild || d.paused) continue;
        if (!targetAlive(d)) {
            release(slot);
            continue;
        }
        const float step = d.unscaled ? Time::unscaledDeltaTime() : deltaTime;
        const bool done = d.kind == Kind::Sequence ? advanceSequence(slot, step) : advanceSingle(d, step);
        // A callback in the last step may have killed the tween, which must then not complete.
        if (done && d.alive) finish(slot);
    }
    advancing_ = false;

    // Compaction keeps the order, so that of two tweens on one value the later one still wins.
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t slot = active_[i];
        Data& d = *slots_[slot];
        if (d.alive && !d.isChild) {
            active_[out++] = slot;
        } else if (!d.alive && !d.isChild) {
            recycle(slot);  // children go back with their sequence
        }
    }
    active_.resize(out);
}

void TweenModule::recycle(uint32_t slot) {
    Data& d = *slots_[slot];
    // A sequence and its child may both still be in active_ when they die. Recycling the sequence
    // then also recycles the child, and the list reaches the child again; a second push would hand
    // one slot to two tweens.
    if (d.pooled) return;
    d.pooled = true;
    for (Entry& e : d.entries) {
        if (e.child != noChild) recycle(e.child);
        e.callback = nullptr;
    }
    d.entries.clear();
    d.getter = nullptr;
    d.setter = nullptr;
    // Dropping the functions frees whatever they captured now, not when the slot is next used.
    d.onComplete = nullptr;
    d.target.reset();
    d.link.reset();
    d.isChild = false;
    free_.push_back(slot);
}

}  // namespace engine
