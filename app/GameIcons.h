#pragma once

#include "engine/render/IconSet.h"

namespace hideaway {

// The icons the game's screens name (coins, chests, the joystick's ring, the hunter's skull...), as the
// renderer draws them.
const engine::IconSet& GameIcons();

}  // namespace hideaway
