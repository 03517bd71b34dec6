/*
 * Runs coroutines from a table of slots, each holding a root frame, the innermost frame to resume
 * and the current wait. start() runs a routine at once up to its first wait, whose awaiter calls
 * suspend() to queue a handle for the update, fixed-step or end-of-frame phase; that phase's run
 * method resumes it. Nested routines share their root's slot, and FinalAwaiter either goes back to
 * the outer one or marks the slot finished. release() raises the slot's generation, so queued
 * handles of stopped routines are simply skipped.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frames are kept by size class (64 bytes a step) up to 4 KiB; bigger ones go straight to the heap. Routines
// run on the main thread only, so the pool needs no lock. Under AddressSanitizer frames are never reused, so
// that a use after the end of a routine is still caught.
constexpr std::size_t kFrameStep = 64;
// The class index must stay below this, so the largest pooled frame is 63 * 64 = 4032 bytes.
constexpr std::size_t kPooledClasses = 64;

struct FramePool {
    std::vector<void*> free[kPooledClasses];
    ~FramePool() {
        for (auto& list : free) {
            for (void* p : list) ::operator delete(p);
        }
    }
};

FramePool& framePool() {
    static FramePool pool;
    return pool;
}

// Rounds up to whole steps: 64 bytes give class 1, 65 give class 2.
std::size_t frameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = frameClass(size);
    if (kPoolFrames && c < kPooledClasses) {
        auto& list = framePool().free[c];
        if (!list.empty()) {
            void* frame = list.back();
            list.pop_back();
            return frame;
        }
        // The block has the full size of its class, not the size asked for, so that a later frame
        // of the same class fits: a 100-byte frame takes 128 bytes, which can then serve one of
        // 120.
        return ::operator new(c* kFrameStep);
    }
    return ::operator new(size);
}

// The size is the one operator new was given, so both arrive at the same class. Each class keeps
// at most 256 free frames; the rest go back to the heap.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = frameClass(size);
    if (kPoolFrames && c < kPooledClasses) {
        auto& list = framePool().free[c];
        if (list.size() < 256) {
            // A full list may grow here; losing the frame to the heap instead is fine.
            try {
                if (list.capacity() == 0) list.reserve(256);  // once per size, not a growth step at a time
                list.push_back(frame);
                return;
            } catch (...) {
            }
        }
    }
    ::operator delete(frame);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        // The slot must point at the outer routine before it runs on, or its next wait would end
        // with the finished inner frame being resumed.
        if (promise.scheduler) promise.scheduler->setCurrent(promise.slot, promise.continuation);
        return promise.continuation;
    }
    // Only a flag is set here. The noop coroutine returns control to Scheduler::resume(), which
    // then releases the slot and destroys the frame.
    if (promise.scheduler) promise.scheduler->markFinished(promise.slot);
    return std::noop_coroutine();
}

// The exception is swallowed and the routine goes on to its final suspend, so an outer routine
// awaiting it continues as after a normal end.
void Routine::promise_type::unhandled_exception() const noexcept {
    Debug::error("Routine: an exception escaped a routine; the routine ends there");
}

// The inner routine takes over the outer one's slot, so its waits park the whole chain and one
// handle stops it all. Its frame still belongs to the awaited Routine object, not to the slot.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
    auto& inner_promise = inner.promise();
    auto& outer_promise = outer.promise();
    inner_promise.scheduler = outer_promise.scheduler;
    inner_promise.slot = outer_promise.slot;
    inner_promise.continuation = outer;
    if (outer_promise.scheduler) outer_promise.scheduler->setCurrent(outer_promise.slot, inner);
    return inner;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    if (promise.scheduler) promise.scheduler->suspend(promise.slot, *this);
}

Scheduler::Scheduler() {
    reserve(256);
}

Scheduler::~Scheduler() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse) release(i);
    }
}

void Scheduler::reserve(size_t routines) {
    slots_.reserve(routines);
    free_.reserve(routines);
    updateQueue_.reserve(routines);
    updateScratch_.reserve(routines);
    fixedQueue_.reserve(routines);
    fixedScratch_.reserve(routines);
    endQueue_.reserve(routines);
    endScratch_.reserve(routines);
}

// Takes over the frame from the Routine; an empty one gives an invalid handle. Freed slots are
// reused before the table grows.
RoutineHandle Scheduler::start(Component& host, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.root = root;
    slot.current = root;
    slot.inUse = true;
    slot.finished = false;
    slot.stopRequested = false;
    slot.running = false;
    slot.wait = detail::WaitKind::None;
    root.promise().scheduler = this;
    root.promise().slot = index;
    ++active_;
    // Made before the first run, because a routine that never waits is released inside resume().
    // Its slot then has generation 1, say, while this handle still says 0 and so reads as ended.
    const RoutineHandle handle{index, slot.generation};
    link(index, host);
    resume(index);
    return handle;
}

void Scheduler::resume(uint32_t index) {
    slots_[index].wait = detail::WaitKind::None;
    slots_[index].running = true;
    // While running is set, stop() only leaves a request, since a frame must not be destroyed
    // while it executes. The request is honoured below, once control is back.
    std::coroutine_handle<> current = slots_[index].current;
    current.resume();
    // The routine may have started others, so the slot vector may have moved.
    Slot& after = slots_[index];
    after.running = false;
    if (after.finished || after.stopRequested) release(index);
}

// Puts the slot at the head of the host's list, so the newest routine comes first.
void Scheduler::link(uint32_t index, Component& host) {
    Slot& slot = slots_[index];
    slot.host = &host;
    slot.prevOfHost = kNoSlot;
    slot.nextOfHost = host.firstRoutine_;
    if (host.firstRoutine_ != kNoSlot) slots_[host.firstRoutine_].prevOfHost = index;
    host.firstRoutine_ = index;
}

// Does nothing on a second call, which happens when a routine stopped while running is released
// later.
void Scheduler::unlink(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.host) return;
    if (slot.prevOfHost != kNoSlot) {
        slots_[slot.prevOfHost].nextOfHost = slot.nextOfHost;
    } else {
        slot.host->firstRoutine_ = slot.nextOfHost;
    }
    if (slot.nextOfHost != kNoSlot) slots_[slot.nextOfHost].prevOfHost = slot.prevOfHost;
    slot.host = nullptr;
    slot.prevOfHost = slot.nextOfHost = kNoSlot;
}

void Scheduler::release(uint32_t index) {
    unlink(index);
    Slot& slot = slots_[index];
    Routine::Handle root = slot.root;
    const uint32_t nextGeneration = slot.generation + 1;
    // The slot is cleared, given its next generation and put on the free list before the frame is
    // destroyed, so that destructors calling start() or stop() find consistent state. The slot
    // reference must not be used after that, as the table may have moved.
    slot = Slot{};
    slot.generation = nextGeneration;
    free_.push_back(index);
    --active_;
    // Destroying the frame runs the locals' destructors, which may start or stop routines.
    if (root) root.destroy();
}

// Stale handles and repeated stops are ignored. A routine that is suspended loses its frame at
// once, with the frames of the routines it awaits.
void Scheduler::stop(RoutineHandle handle) {
    if (!handle.valid() || handle.index >= slots_.size()) return;
    Slot& slot = slots_[handle.index];
    if (!slot.inUse || slot.generation != handle.generation || slot.stopRequested) return;
    if (slot.running) {
        // It is on the stack: it ends at its next wait.
        slot.stopRequested = true;
        unlink(handle.index);
        return;
    }
    release(handle.index);
}

void Scheduler::stopAll(Component& host) {
    // Every stop takes the routine off the list; a routine its frame's destructors start joins it and is
    // stopped in turn.
    while (host.firstRoutine_ != kNoSlot) {
        const uint32_t index = host.firstRoutine_;
        stop(RoutineHandle{index, slots_[index].generation});
        if (host.firstRoutine_ == index) unlink(index);
    }
}

bool Scheduler::hosts(const Component& host, RoutineHandle handle) const {
    if (!handle.valid() || handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    return slot.inUse && slot.host == &host && slot.generation == handle.generation;
}

// Also true for a routine that is suspended in a wait; false from the moment a stop is requested.
bool Scheduler::isRunning(RoutineHandle handle) const {
    if (!handle.valid() || handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    return slot.inUse && slot.generation == handle.generation && !slot.stopRequested && !slot.finished;
}

void Scheduler::suspend(uint32_t index, const detail::WaitAwaiter& wait) {
    Slot& slot = slots_[index];
    slot.wait = wait.kind;
    // The frame and step of the wait let the run methods tell a new wait from one that is due.
    slot.queuedFrame = Time::frameCount();
    slot.queuedStep = fixedSteps_;
    const RoutineHandle handle{index, slot.generation};
    switch (wait.kind) {
        case detail::WaitKind::Seconds:
            slot.wakeTime = Time::time() + wait.seconds;
            updateQueue_.push_back(handle);
            break;
        case detail::WaitKind::Condition:
            // Only the address is kept, so the function must outlive the wait. A temporary in the
            // co_await expression does, since it lives in the coroutine frame.
            slot.condition = wait.condition;
            slot.resumeWhen = wait.resumeWhen;
            updateQueue_.push_back(handle);
            break;
        case detail::WaitKind::NextFrame:
            updateQueue_.push_back(handle);
            break;
        case detail::WaitKind::EndOfFrame:
            endQueue_.push_back(handle);
            break;
        case detail::WaitKind::FixedStep:
            fixedQueue_.push_back(handle);
            break;
        case detail::WaitKind::None:
            break;
    }
}

void Scheduler::setCurrent(uint32_t index, std::coroutine_handle<> current) {
    slots_[index].current = current;
}

void Scheduler::markFinished(uint32_t index) {
    slots_[index].finished = true;
}

// Filters queue entries whose routine has ended, been stopped or moved to another kind of wait.
// Callers with fewer than three kinds repeat one.
bool Scheduler::isWaiting(RoutineHandle h, detail::WaitKind a, detail::WaitKind b, detail::WaitKind c) const {
    if (h.index >= slots_.size()) return false;
    const Slot& slot = slots_[h.index];
    if (!slot.inUse || slot.generation != h.generation || slot.running || slot.stopRequested) return false;
    return slot.wait == a || slot.wait == b || slot.wait == c;
}

void Scheduler::runFixedStep() {
    // Counted before resuming: a wait begun at step 4 is due in step 5, and one begun during step
    // 5 is stamped 5 and held for step 6.
    ++fixedSteps_;
    std::swap(fixedQueue_, fixedScratch_);
    for (const RoutineHandle h : fixedScratch_) {
        if (!isWaiting(h, detail::WaitKind::FixedStep, detail::WaitKind::FixedStep,
                       detail::WaitKind::FixedStep))
            continue;
        if (slots_[h.index].queuedStep < fixedSteps_) {
            resume(h.index);
        } else {
            fixedQueue_.push_back(h);
        }
    }
    fixedScratch_.clear();
}

void Scheduler::runUpdate() {
    // Waits begun during the loop go to the other vector, so the one being walked never grows
    // under it. Both keep their capacity from call to call.
    std::swap(updateQueue_, updateScratch_);
    const int frame = Time::frameCount();
    for (const RoutineHandle h : updateScratch_) {
        if (!isWaiting(h, detail::WaitKind::NextFrame, detail::WaitKind::Seconds,
                       detail::WaitKind::Condition))
            continue;
        const Slot& slot = slots_[h.index];
        // A wait never ends in the frame it began, not even one of zero seconds. Half a second
        // awaited at time 2.0 ends in the first later frame whose time is at least 2.5.
        bool due = slot.queuedFrame < frame;
        if (due && slot.wait == detail::WaitKind::Seconds) {
            due = Time::time() >= slot.wakeTime;
        } else if (due && slot.wait == detail::WaitKind::Condition) {
            // Copied out of the slot first, because the condition may start routines and move the
            // table. A missing or empty function counts as true, which ends a WaitUntil and holds
            // a WaitWhile.
            const bool want = slot.resumeWhen;
            const auto* condition = slot.condition;
            due = (condition && *condition ? (*condition)() : true) == want;
            // The condition may have stopped this very routine.
            if (!isWaiting(h, detail::WaitKind::Condition, detail::WaitKind::Condition,
                           detail::WaitKind::Condition))
                continue;
        }
        if (due) {
            resume(h.index);
        } else {
            updateQueue_.push_back(h);
        }
    }
    updateScratch_.clear();
}

// There is no frame check here: a wait begun earlier in the frame ends in this call, and one begun
// during the loop is left for the next.
void Scheduler::runEndOfFrame() {
    std::swap(endQueue_, endScratch_);
    for (const RoutineHandle h : endScratch_) {
        if (!isWaiting(h, detail::WaitKind::EndOfFrame, detail::WaitKind::EndOfFrame,
                       detail::WaitKind::EndOfFrame))
            continue;
        resume(h.index);
    }
    endScratch_.clear();
}

}  // namespace engine
