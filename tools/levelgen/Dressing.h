#pragma once

#include "tools/levelgen/LevelSketch.h"
#include "tools/levelgen/Parts.h"

namespace hideaway::levelgen {

// The turn that puts a piece of furniture's back to the nearest wall (0: back at -Z).
double backYaw(const LevelSketch& s, const Furniture& f);
// Door frames and lintels, windows, battlements: drawn with the walls and cut by the wall masks.
Parts wallTrim(const LevelSketch& s);
// The ground and what stands outside the building.
Parts outsideDecor(const LevelSketch& s);

}  // namespace hideaway::levelgen
