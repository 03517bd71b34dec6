#pragma once

// Marks the stretches a benchmark times, so that callgrind can count the instructions of exactly those:
// run the program under `valgrind --tool=callgrind --collect-atstart=no`, and the total is theirs. Outside
// valgrind these cost a few instructions.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNT_INSTRUCTIONS_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_COUNT_INSTRUCTIONS_TOGGLE() ((void)0)
#endif

namespace bench {

// Counts, under callgrind, from construction to destruction.
struct CountedStretch {
    CountedStretch() { BENCH_COUNT_INSTRUCTIONS_TOGGLE(); }
    ~CountedStretch() { BENCH_COUNT_INSTRUCTIONS_TOGGLE(); }
    CountedStretch(const CountedStretch&) = delete;
    CountedStretch& operator=(const CountedStretch&) = delete;
};

}  // namespace bench
