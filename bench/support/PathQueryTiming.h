/*
 * Times one list of point pairs through the engine's path query and through the bare Detour
 * baseline. Two lambdas each walk the whole list and add their elapsed time to a shared result.
 * The benchmark loop runs both once per iteration, so google-benchmark's own time covers the two
 * together, and the separate figures come from the counters.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/support/NavMeshQueryBaseline.h"
#include "engine/navigation/NavMesh.h"

namespace bench {

struct PathQueryTimes {
    double calculatePathMicros = 0.0;
    double bareDetourMicros = 0.0;
};

// Times the same point pairs through NavMesh::calculatePath and through bare Detour, alternating which goes
// first each iteration so that neither always meets a warm cache; reports the totals and the per-1000
// counters.
inline PathQueryTimes TimePathQueries(benchmark::State& state,
                                      const std::vector<std::pair<glm::vec3, glm::vec3>>& pairs,
                                      NavMeshQueryBaseline& bare, engine::NavMeshPath& path) {
    using Clock = std::chrono::steady_clock;
    PathQueryTimes times;
    const auto runOurs = [&] {
        const auto t0 = Clock::now();
        // The caller's path object is filled again for each pair, so it holds the last pair's
        // result afterwards.
        for (const auto& [a, b] : pairs) {
            engine::NavMesh::calculatePath(a, b, engine::NavMesh::AllAreas, path);
            benchmark::DoNotOptimize(path.corners.data());
        }
        times.calculatePathMicros += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    const auto runBare = [&] {
        const auto t0 = Clock::now();
        for (const auto& [a, b] : pairs) benchmark::DoNotOptimize(bare.findPath(a, b));
        times.bareDetourMicros += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    // Flips every iteration: with four iterations each side goes first twice.
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            runOurs();
            runBare();
        } else {
            runBare();
            runOurs();
        }
        oursFirst = !oursFirst;
    }
    // Totals divided by iterations give the time of one pass over pairs, so the per-1000 names
    // hold for a list of 1,000 pairs.
    const double n = static_cast<double>(state.iterations());
    state.counters["calculatePath_us_per_1000"] = times.calculatePathMicros / n;
    state.counters["bareDetour_us_per_1000"] = times.bareDetourMicros / n;
    state.counters["ratio"] = times.calculatePathMicros / times.bareDetourMicros;
    return times;
}

}  // namespace bench
