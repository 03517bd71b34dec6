#pragma once

// Process-wide controls of navmesh building, for tools, tests and benchmarks.

namespace engine::nav {

// Threads a first build rasterises its tiles on, this one included; 0 (the default) picks by the machine.
void setBuildThreads(int threads);
// Forgets the kept builds, so the next build of any level starts from scratch.
void clearBuildCache();

}  // namespace engine::nav
