#pragma once

#include <string>

#include "tools/levelgen/LevelCheck.h"

namespace hideaway::levelgen {

// A top-down picture of a checked level, +Z up: floors, reach (red where a character cannot get),
// areas tinted by kind, walls, furniture, props, the spawn circle and the chest places.
bool writeMap(const CheckedLevel& level, const std::string& path);

}  // namespace hideaway::levelgen
