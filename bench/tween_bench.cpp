// A busy UI's worth of tweens: 1,000 running at once (positions, scales, rotations, fades and looping
// sequences), one frame of them at a time, with the heap allocations a frame makes once warm.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Creates count UI objects and starts one looping animation on each, picking the kind by i % 5.
// With count 1000 each of the five kinds gets 200 objects. The loop count of -1 keeps them
// running, so the load stays level while it is measured.
void startTweens(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::createUIObject("Tweened");
        engine::Transform& t = object.transform();
        switch (i % 5) {
            case 0:
                engine::tweenLocalPosition(t, {100, 50, 0}, 1.0f).setLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::tweenLocalScale(t, {1.2f, 1.2f, 1}, 0.7f)
                    .setEase(engine::Ease::InOutSine)
                    .setLoops(-1, engine::LoopType::Yoyo);
                break;
            case 2:
                // 720 is two whole turns, so a loop ends in the orientation it began with and can
                // repeat without Yoyo.
                engine::tweenLocalRotation(t, {0, 0, 720}, 2.0f, engine::RotateMode::FullTurns).setLoops(-1);
                break;
            case 3:
                engine::tweenAlpha(object.addComponent<engine::Image>(), 0.0f, 0.5f)
                    .setLoops(-1, engine::LoopType::Yoyo);
                break;
            // The two half-second scales run one after the other, up to 1.2 and back to 1, so a
            // loop takes one second and the next starts from the same scale. The empty callback
            // adds a callback step to the work.
            case 4: {
                engine::Sequence seq = engine::sequence();
                seq.append(engine::tweenLocalScale(t, {1.2f, 1.2f, 1}, 0.5f))
                    .append(engine::tweenLocalScale(t, {1, 1, 1}, 0.5f))
                    .appendCallback([] {});
                seq.setLoops(-1);
                break;
            }
        }
    }
}

// Measures the tween module alone: the timed loop calls advance directly instead of ticking the
// engine.
void BM_TweenFrame(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    startTweens(static_cast<int>(state.range(0)));
    // Must come after the engine is constructed and before it goes away, since the module pointer
    // is dereferenced without a null check.
    engine::TweenModule& tweens = *engine::TweenModule::current();
    engine.tickFrames(120);  // warm: every tween has started and looped
    // Read after setup and warm-up, so the allocations made by creating objects and starting
    // tweens stay out of the result.
    const long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        tweens.advance(1.0f / 60.0f);
        ++frames;
    }
    // The counter covers the whole process, so this is an average over everything allocated during
    // the loop: 30 allocations in 10 frames would report 3.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
    // Read after the loop, so it shows how many tweens were still active at the end of the run.
    state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the tweens in it, for scale against the module alone.
void BM_EngineFrameWithTweens(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    startTweens(static_cast<int>(state.range(0)));
    // At 1/60 s a frame, 120 frames make 2 s, the length of the longest loop started above.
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
BENCHMARK(BM_EngineFrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing tweens frame after frame: the pool takes them back, so this too allocates nothing.
void BM_TweenChurn(benchmark::State& state) {
    engine::Debug::setStderrEnabled(false);
    engine::Engine engine;
    engine::GameObject& object = engine::createObject("Churned");
    engine::TweenModule& tweens = *engine::TweenModule::current();
    // One round starts 20 tweens of 0.01 s and advances by 0.02 s, past their end, so each round
    // finishes what it started and none pile up.
    auto churn = [&] {
        for (int i = 0; i < 20; ++i) engine::tweenLocalPosition(object.transform(), {1, 0, 0}, 0.01f);
        tweens.advance(0.02f);
    };
    // Warm-up rounds before the count is read, so that first-time growth of the storage is not
    // charged to the measured frames.
    for (int i = 0; i < 10; ++i) churn();
    const long long before = bench::allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        churn();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
