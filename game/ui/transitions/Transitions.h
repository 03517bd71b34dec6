#pragma once

namespace engine {
class Transform;
}

namespace hideaway {

// The fade that blinds the player-hunter during the bots' hide and the bars of a bot hunter's seek, on an
// overlay canvas above the HUD.
void BuildTransitions(engine::Transform& overlayCanvas);

}  // namespace hideaway
