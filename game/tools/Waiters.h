#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace hideaway {

// An ordered map that answers lower-bound queries: the key itself when stored, else the largest key below it,
// else the smallest key; on an empty map the previous answer (the key type's default at first). Kept as a
// sorted array with room reserved up front: a waiter's cache holds a few dozen durations, and adding one
// during play then allocates nothing.
template <typename TKey, typename TValue, typename Compare = std::less<TKey>>
class LowerBoundSortedDictionary {
public:
    static constexpr size_t ReservedEntries = 64;

    LowerBoundSortedDictionary() { entries_.reserve(ReservedEntries); }
    explicit LowerBoundSortedDictionary(Compare comparer) : comparer_(comparer) {
        entries_.reserve(ReservedEntries);
    }

    TKey FindLowerBound(const TKey& key) {
        if (entries_.empty()) return lowerBound_;
        auto it = upperBound(key);
        lowerBound_ = it == entries_.begin() ? it->first : std::prev(it)->first;
        return lowerBound_;
    }

    void Add(const TKey& key, TValue value) {
        auto it = lowerBoundOf(key);
        if (it != entries_.end() && !comparer_(key, it->first)) return;
        entries_.emplace(it, key, std::move(value));
    }
    bool Remove(const TKey& key) {
        auto it = find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return find(key) != entries_.end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = find(key);
        if (it == entries_.end()) return false;
        value = it->second;
        return true;
    }
    TValue& operator[](const TKey& key) {
        auto it = lowerBoundOf(key);
        if (it == entries_.end() || comparer_(key, it->first)) it = entries_.emplace(it, key, TValue{});
        return it->second;
    }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

private:
    using Entry = std::pair<TKey, TValue>;
    using Entries = std::vector<Entry>;

    typename Entries::iterator lowerBoundOf(const TKey& key) {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [this](const Entry& e, const TKey& k) { return comparer_(e.first, k); });
    }
    typename Entries::iterator upperBound(const TKey& key) {
        return std::upper_bound(entries_.begin(), entries_.end(), key,
                                [this](const TKey& k, const Entry& e) { return comparer_(k, e.first); });
    }
    typename Entries::const_iterator find(const TKey& key) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [this](const Entry& e, const TKey& k) { return comparer_(e.first, k); });
        return it != entries_.end() && !comparer_(key, it->first) ? it : entries_.end();
    }
    typename Entries::iterator find(const TKey& key) {
        auto it = lowerBoundOf(key);
        return it != entries_.end() && !comparer_(key, it->first) ? it : entries_.end();
    }

    Entries entries_;
    Compare comparer_{};
    TKey lowerBound_{};
};

// Process-wide cache of wait instructions, so that a routine's wait allocates nothing once its duration was
// seen.
class CashedWait {
public:
    static constexpr int PREWARM_CAPACITY = 1000;
    // Durations kept for good, the prewarmed grid included; past it, a new duration gets a passing
    // instruction.
    static constexpr int CACHE_CAPACITY = 2048;
    // Passing instructions are reused in turn: each stays unchanged for this many more passing requests.
    static constexpr int PASSING_SLOTS = 64;

    struct FloatEqualityComparer {
        bool operator()(float a, float b) const { return a == b; }
    };

    static const engine::WaitForSeconds& ForSeconds(float seconds);
    // A duration that will not come again (a random pause): never cached, so it leaves nothing behind. Await
    // it at once rather than keeping it.
    static const engine::WaitForSeconds& ForOnce(float seconds);
    // Whether an instruction is kept for good (and may be held on to), rather than passing.
    static bool IsKept(const engine::WaitForSeconds& wait);
    static const engine::WaitForEndOfFrame& ForEndOfFrame();
    static const engine::WaitForFixedUpdate& ForPhysicsStep();
    // Makes the instruction of every multiple of `step` up to `upTo` seconds, the durations a DynamicWaiter
    // of that step snaps to, so that even the first round's waits allocate nothing.
    static void PrewarmGrid(float step, float upTo);
    // Empties the cache. Instructions already handed out stay valid for whoever keeps them.
    static void ClearCash();
    static int CachedCount();
};

// A per-user cache for durations computed at run time: requests snap to a grid of timeStep, and an
// instruction within half a step of the request is reused.
class DynamicWaiter {
public:
    using RoundFunction = std::function<float(float)>;

    explicit DynamicWaiter(float resolutionStep);
    DynamicWaiter(float resolutionStep, RoundFunction rouding);

    void SetResolutionStep(float resolutionStep);
    const engine::WaitForSeconds& WaitForSeconds(float seconds);
    int CachedCount() const { return cashedWaiters.Count(); }

private:
    static float RoundToEven(float value) { return std::nearbyint(value); }

    LowerBoundSortedDictionary<float, const engine::WaitForSeconds*> cashedWaiters;
    float timeStep;
    float halfTimeStep;
    RoundFunction roundingFunction = &DynamicWaiter::RoundToEven;
};

}  // namespace hideaway
