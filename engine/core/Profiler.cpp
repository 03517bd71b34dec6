/*
 * Adds up seconds per category while a frame runs and publishes them when it ends. Scopes and
 * add() feed running totals in one static State, which endFrame copies into last and then clears.
 * Game is the remainder worked out there, so time added to Game directly is overwritten.
 */
#include "engine/core/Profiler.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    std::array<double, ProfileCategoryCount> running{};
    std::array<int, ProfileCategoryCount> depth{};
    Profiler::Clock::time_point frameStart{};
    bool inFrame = false;
    Profiler::FrameTimes last;
};

State& state() {
    static State s;
    static StaticReset reset{[] { s = State{}; }};
    return s;
}

// A value past the last category is clamped to it, so the arrays are never indexed out of range.
size_t index(ProfileCategory c) {
    return std::min(static_cast<size_t>(c), static_cast<size_t>(ProfileCategoryCount - 1));
}

}  // namespace

Profiler::Scope::Scope(ProfileCategory category)
    : category_(category), outer_(state().depth[index(category)]++ == 0), start_(Clock::now()) {}

Profiler::Scope::~Scope() {
    State& s = state();
    --s.depth[index(category_)];
    if (outer_) add(category_, std::chrono::duration<double>(Clock::now() - start_).count());
}

// Zero, negative and non-finite times are dropped, since one NaN would spoil the sum for the whole
// frame.
void Profiler::add(ProfileCategory category, double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    state().running[index(category)] += seconds;
}

void Profiler::beginFrame() {
    State& s = state();
    s.running.fill(0.0);
    s.frameStart = Clock::now();
    s.inFrame = true;
}

void Profiler::endFrame() {
    State& s = state();
    const Clock::time_point now = Clock::now();
    // Without a beginFrame the frame has no length: Game gets 0 and the total is what the others
    // added.
    if (!s.inFrame) s.frameStart = now;
    const double total = std::chrono::duration<double>(now - s.frameStart).count();
    double others = 0.0;
    for (size_t i = 1; i < s.running.size(); ++i) others += s.running[i];
    s.last.seconds = s.running;
    s.last.seconds[index(ProfileCategory::Game)] = std::max(total - others, 0.0);
    // With 10 ms elapsed and 12 ms added by the others, Game is 0 and the total 12.
    s.last.total = std::max(total, others);
    ++s.last.frames;
    s.running.fill(0.0);
    s.inFrame = false;
}

const Profiler::FrameTimes& Profiler::lastFrame() {
    return state().last;
}

void Profiler::reset() {
    State& s = state();
    s.running.fill(0.0);
    s.depth.fill(0);
    s.inFrame = false;
    s.last = FrameTimes{};
}

}  // namespace engine
