// Costs of the engine core that every frame pays: the routine scheduler, events, and heap traffic.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "game/common/TimeManager.h"
#include "game/common/Timer.h"
#include "game/stages/GameStagesController.h"
#include "game/tools/Waiters.h"
#include "game/units/ActivePropsCounter.h"

namespace {

// Measures what the engine's own machinery costs: resuming thousands of waiting routines, raising
// an event to 100 handlers, and ticking a scene whose stage, countdown and routines are already
// under way. Host adds nothing of its own; it is there because a routine is started on a
// component. The benchmarks that tick an engine first run some unmeasured frames to let the
// routines settle. Allocation figures are the difference between two readings of one running
// count, taken on either side of the timed loop.
struct Host : engine::Component {};

engine::Routine everyFrame() {
    for (;;) co_await engine::nextFrame;
}

engine::Routine everyHalfSecond() {
    // Looked up once and awaited again on each turn. The reference is kept across suspensions, so
    // the wait object has to outlive the routine.
    const engine::WaitForSeconds& wait = hideaway::CashedWait::ForSeconds(0.5f);
    for (;;) co_await wait;
}

void BM_SchedulerFrame(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    // With 0, every routine resumes in every frame. With 1, all of them start together and sleep
    // half a second, so about 29 ticks in 30 find none due and the 30th resumes the lot.
    const bool seconds = state.range(1) != 0;
    engine::Engine engine;
    engine.scheduler().reserve(static_cast<size_t>(state.range(0)) + 16);
    auto& host = engine.createObject("host").addComponent<Host>();
    for (int64_t i = 0; i < state.range(0); ++i)
        host.startRoutine(seconds ? everyHalfSecond() : everyFrame());
    engine.tickFrames(30);
    for (auto _ : state) engine.tick(1.0f / 60.0f);
    state.SetLabel(seconds ? "waiting for seconds" : "waiting for the next frame");
    state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SchedulerFrame)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Subscribers(benchmark::State& state) {
    engine::Event<int> event;
    std::vector<engine::Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < 100; ++i) subscriptions.push_back(event.subscribe([&sum](int v) { sum += v; }));
    const long long before = bench::allocationCount();
    for (auto _ : state) event.raise(1);
    // Makes the sum count as used, so the compiler can't drop the handlers' additions.
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_raise"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaiseEventWith100Subscribers);

// A game scene in its steady state: the stage machine in a timed stage with a running countdown, and routines
// of every kind of wait. Allocations per frame must stay at zero.
struct Spinner : engine::Component {
    float angle = 0.0f;
    // Writes the transform in every frame, so the measured tick includes 200 objects that really
    // change.
    void update() override {
        angle += engine::Time::deltaTime();
        transform().setLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

// Passes through four kinds of wait in turn. The 0.1 s wait alone spans about six frames of 1/60
// s, so the routine keeps changing its kind of wait throughout the run.
engine::Routine steadyMix() {
    for (;;) {
        co_await engine::nextFrame;
        co_await hideaway::CashedWait::ForSeconds(0.1f);
        co_await hideaway::CashedWait::ForEndOfFrame();
        co_await hideaway::CashedWait::ForPhysicsStep();
    }
}

void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    hideaway::TimeManager::Init();
    hideaway::ActivePropsCounter::Init();
    engine::GameObject& game = engine.createObject("Game");
    auto& timer = game.addComponent<hideaway::Timer>();
    auto& controller = game.addComponent<hideaway::GameStagesController>();
    controller.ChangeStage(hideaway::Stages::HidePlayer);
    // A billion seconds is over 31 years of game time, so the countdown is still running in the
    // last frame and its empty callback isn't reached.
    timer.StartTimer(1e9f, [] {});
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& go = engine.createObject("spinner", &game.transform());
        go.addComponent<Spinner>().startRoutine(steadyMix());
    }
    // Creating the objects and starting their routines allocates; these frames put that behind
    // before the count is read.
    engine.tickFrames(120);
    const long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
