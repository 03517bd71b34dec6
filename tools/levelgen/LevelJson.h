/*
 * Declares functions that return a checked level, a catalogue and an index of progression levels
 * as strings.
 */
#pragma once

#include <string>
#include <vector>

#include "tools/levelgen/LevelCheck.h"

namespace hideaway::levelgen {

std::string levelJson(const CheckedLevel& level);
std::string catalogueJson();
std::string indexJson(const std::vector<std::string>& progression, const std::string& tails);

}  // namespace hideaway::levelgen
