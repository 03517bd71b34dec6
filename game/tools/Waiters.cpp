/*
 * Hands out wait instructions without a new allocation once a duration is cached. A DynamicWaiter
 * snaps requests to its grid and remembers pointers to instructions that the process-wide cache
 * behind CashedWait owns. When that cache is full, and for one-off waits, a ring of reused slots
 * serves instead. Clearing retires instructions rather than destroying them, so those pointers
 * stay valid.
 */
#include "game/tools/Waiters.h"
#include "engine/core/StaticState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hideaway {

namespace {

struct WaitCache {
    std::unordered_map<float, std::unique_ptr<engine::WaitForSeconds>, std::hash<float>,
                       CashedWait::FloatEqualityComparer>
        cashedWaiters;
    // Cleared instructions are kept alive: a dynamic waiter or a routine may still hold them.
    std::vector<std::unique_ptr<engine::WaitForSeconds>> retired;
    std::array<engine::WaitForSeconds, CashedWait::PASSING_SLOTS> passing{};
    size_t nextPassing = 0;
    engine::WaitForEndOfFrame endOfFrame;
    engine::WaitForFixedUpdate physicsStep;

    WaitCache() { cashedWaiters.reserve(CashedWait::PREWARM_CAPACITY); }
};

WaitCache& cache() {
    static WaitCache c;
    static engine::StaticReset reset{[] { CashedWait::ClearCash(); }};
    return c;
}

}  // namespace

const engine::WaitForSeconds& CashedWait::ForSeconds(float seconds) {
    auto& waiters = cache().cashedWaiters;
    auto it = waiters.find(seconds);
    if (it != waiters.end()) return *it->second;
    // A NaN key never matches, so it could never be found again; and a full cache must not grow any more.
    if (std::isnan(seconds) || static_cast<int>(waiters.size()) >= CACHE_CAPACITY) return ForOnce(seconds);
    auto created = std::make_unique<engine::WaitForSeconds>(engine::WaitForSeconds{seconds});
    const engine::WaitForSeconds& ref = *created;
    waiters.emplace(seconds, std::move(created));
    return ref;
}

const engine::WaitForSeconds& CashedWait::ForOnce(float seconds) {
    WaitCache& c = cache();
    engine::WaitForSeconds& slot = c.passing[c.nextPassing];
    // The ring wraps: slot 63 is followed by slot 0, so the 65th request overwrites the first.
    c.nextPassing = (c.nextPassing + 1) % c.passing.size();
    slot.seconds = seconds;
    return slot;
}

// Decides by address alone: an instruction inside the ring's array is passing, one outside it
// counts as kept.
bool CashedWait::IsKept(const engine::WaitForSeconds& wait) {
    const auto& passing = cache().passing;
    return &wait < passing.data() || &wait >= passing.data() + passing.size();
}

void CashedWait::PrewarmGrid(float step, float upTo) {
    // The negated comparisons refuse NaN as well.
    if (!(step > 0.0f) || !std::isfinite(step) || !(upTo >= 0.0f) || !std::isfinite(upTo)) return;
    // Capped before the cast, as a huge quotient would not fit an int. A step of 0.25 up to 1
    // gives 4 and makes 0, 0.25, 0.5, 0.75 and 1.
    const int count = static_cast<int>(std::min(upTo / step, static_cast<float>(PREWARM_CAPACITY)));
    for (int k = 0; k <= count; ++k) ForSeconds(static_cast<float>(k) * step);
}

const engine::WaitForEndOfFrame& CashedWait::ForEndOfFrame() {
    return cache().endOfFrame;
}
const engine::WaitForFixedUpdate& CashedWait::ForPhysicsStep() {
    return cache().physicsStep;
}

void CashedWait::ClearCash() {
    auto& c = cache();
    for (auto& [seconds, wait] : c.cashedWaiters) c.retired.push_back(std::move(wait));
    c.cashedWaiters.clear();
}

int CashedWait::CachedCount() {
    return static_cast<int>(cache().cashedWaiters.size());
}

DynamicWaiter::DynamicWaiter(float resolutionStep)
    : timeStep(resolutionStep), halfTimeStep(resolutionStep * 0.5f) {}

DynamicWaiter::DynamicWaiter(float resolutionStep, RoundFunction rouding) : DynamicWaiter(resolutionStep) {
    if (rouding) roundingFunction = std::move(rouding);
}

void DynamicWaiter::SetResolutionStep(float resolutionStep) {
    // The stored keys lie on the old grid and would go on answering with its durations.
    cashedWaiters.Clear();
    timeStep = resolutionStep;
    halfTimeStep = resolutionStep * 0.5f;
}

const engine::WaitForSeconds& DynamicWaiter::WaitForSeconds(float seconds) {
    // No wait at all, kept out of the grid: a NaN key would break its order and answer every later request.
    if (!(seconds >= 0.0f)) return CashedWait::ForSeconds(0.0f);
    // The added half step lets one query find the nearest stored point on either side. With a step
    // of 0.5, a request of 1.1 looks up 1.35 and reuses a stored 1.0, which is above 0.85.
    const float key = seconds + halfTimeStep;
    const float lowerBound = cashedWaiters.FindLowerBound(key);
    const engine::WaitForSeconds* cached = nullptr;
    // The count is checked because an empty map repeats its previous lower bound.
    if (key > lowerBound && lowerBound > key - timeStep && cashedWaiters.Count() > 0 &&
        cashedWaiters.TryGetValue(lowerBound, cached)) {
        return *cached;
    }
    // Exact ties end here too: with a step of 0.5, 1.25 is 2.5 steps, which the default rounding
    // takes to 2, so 1.0.
    const float snapped = roundingFunction(seconds / timeStep) * timeStep;
    if (cashedWaiters.TryGetValue(snapped, cached)) return *cached;
    const engine::WaitForSeconds& created = CashedWait::ForSeconds(snapped);
    // A passing slot is overwritten by later requests, so its address must not be remembered.
    if (CashedWait::IsKept(created)) cashedWaiters.Add(snapped, &created);
    return created;
}

}  // namespace hideaway
