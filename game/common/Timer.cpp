/*
 * Counts timers down in routines hosted by the Timer, one instance per handle. An instance that
 * runs out clears its routine, reports to the ring of finished handles and then calls back; it
 * stays in the table, with its time at or just below zero, until it is stopped or pushed out of
 * the ring.
 */
#include "game/common/Timer.h"

#include "engine/core/Time.h"

namespace hideaway {

Timer::TimerInstance::TimerInstance(Timer& parent, uint64_t handle, float seconds, Callback OnComplete)
    : parent(&parent), handle(handle), onComplete(std::move(OnComplete)) {
    timeLeft = seconds;
    routine.emplace();  // set before the first run: a zero countdown clears it again inside
    const engine::RoutineHandle countdown = parent.startRoutine(Countdown(seconds));
    // Empty here means the countdown already finished inside startRoutine; storing the handle
    // would make it look running again.
    if (routine) routine = countdown;
    if (!countdown.valid()) routine.reset();
}

Timer::TimerInstance::~TimerInstance() {
    StopTimer();
}

void Timer::TimerInstance::StopTimer() {
    if (routine) {
        const engine::RoutineHandle countdown = *routine;
        routine.reset();
        parent->stopRoutine(countdown);
    }
}

engine::Routine Timer::TimerInstance::Countdown(float /*seconds*/) {
    while (timeLeft > 0.0f) {
        timeLeft -= engine::Time::deltaTime();
        co_await engine::nextFrame;
    }
    // Cleared before the callback, so a StopTimer from inside it does not try to stop the routine
    // that is calling it.
    routine.reset();
    // The callback may stop this very countdown and free the instance: keep the callback on the frame.
    Callback callback = std::move(onComplete);
    parent->RanOut(handle);
    if (callback) callback();
}

float Timer::operator[](uint64_t handle) const {
    auto it = instances.find(handle);
    return it == instances.end() ? -1.0f : it->second->TimeLeft();
}

uint64_t Timer::StartTimer(float seconds, Callback OnComplete) {
    const uint64_t handle = hashCounter++;
    auto instance = std::make_unique<TimerInstance>(*this, handle, seconds, std::move(OnComplete));
    instances.insert_or_assign(handle, std::move(instance));
    return handle;
}

void Timer::StopTimer(uint64_t handle) {
    auto it = instances.find(handle);
    if (it == instances.end()) return;
    std::unique_ptr<TimerInstance> instance = std::move(it->second);
    // Taken out of the table before it is stopped; the local pointer frees it on return.
    instances.erase(it);
    instance->StopTimer();
}

void Timer::RanOut(uint64_t handle) {
    if (runOutCount == KeptRunOutCountdowns) {
        // With 16 kept, the 17th to run out evicts the first, whose slot it then takes.
        instances.erase(runOut[static_cast<size_t>(runOutNext)]);  // gone already if it was stopped
    } else {
        ++runOutCount;
    }
    runOut[static_cast<size_t>(runOutNext)] = handle;
    runOutNext = (runOutNext + 1) % KeptRunOutCountdowns;
}

void Timer::onDestroy() {
    // Each instance's destructor stops its countdown through this Timer, so they go while it still
    // exists.
    instances.clear();
    runOutCount = 0;
    runOutNext = 0;
}

}  // namespace hideaway
