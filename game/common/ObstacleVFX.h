#pragma once

#include "engine/core/Component.h"

namespace hideaway {

// On an obstacle of the tails arena: a tails player that runs into it flashes its bump effect.
class ObstacleVFX : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
