#pragma once

// Process-wide controls of navmesh building, for tools, tests and benchmarks, and the baked builds the game
// ships beside its executable.

#include <filesystem>
#include <string>

namespace engine::nav {

// Threads a first build rasterises its tiles on, this one included; 0 (the default) picks by the machine.
void setBuildThreads(int threads);
// Forgets the kept builds, so the next build of any level starts from scratch.
void clearBuildCache();

// Writes every kept build to a file, so that a later process starts with them kept; false, with the reason in
// error, when the file cannot be written.
bool saveBuildCache(const std::filesystem::path& file, std::string& error);
// Keeps the builds a file written by saveBuildCache holds, as if this process had built them; how many. A
// file that cannot be read whole, or is not such a file, keeps nothing and gives the reason in error (a
// missing file too). A kept build is only ever used for exactly the triangles and settings it was made from.
int loadBuildCache(const std::filesystem::path& file, std::string& error);

}  // namespace engine::nav
