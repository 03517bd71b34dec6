#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace hideaway {

// An ordered map that answers lower-bound queries: the key itself when stored, else the largest key below it,
// else the smallest key; on an empty map the previous answer (the key type's default at first).
template <typename TKey, typename TValue, typename Compare = std::less<TKey>>
class LowerBoundSortedDictionary {
public:
    LowerBoundSortedDictionary() = default;
    explicit LowerBoundSortedDictionary(Compare comparer) : map_(comparer) {}

    TKey FindLowerBound(const TKey& key) {
        if (map_.empty()) return lowerBound_;
        auto it = map_.upper_bound(key);
        lowerBound_ = it == map_.begin() ? it->first : std::prev(it)->first;
        return lowerBound_;
    }

    void Add(const TKey& key, TValue value) { map_.emplace(key, std::move(value)); }
    bool Remove(const TKey& key) { return map_.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return map_.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        value = it->second;
        return true;
    }
    TValue& operator[](const TKey& key) { return map_[key]; }
    int Count() const { return static_cast<int>(map_.size()); }
    void Clear() { map_.clear(); }

private:
    std::map<TKey, TValue, Compare> map_;
    TKey lowerBound_{};
};

// Process-wide cache of wait instructions, so that a routine's wait allocates nothing once its duration was seen.
class CashedWait {
public:
    static constexpr int PREWARM_CAPACITY = 1000;

    struct FloatEqualityComparer {
        bool operator()(float a, float b) const { return a == b; }
    };

    static const engine::WaitForSeconds& ForSeconds(float seconds);
    static const engine::WaitForEndOfFrame& ForEndOfFrame();
    static const engine::WaitForFixedUpdate& ForPhysicsStep();
    // Empties the cache. Instructions already handed out stay valid for whoever keeps them.
    static void ClearCash();
    static int CachedCount();
};

// A per-user cache for durations computed at run time: requests snap to a grid of timeStep, and an instruction
// within half a step of the request is reused.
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
