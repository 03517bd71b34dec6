#pragma once

#include "engine/core/Component.h"

namespace hideaway {

// Creates the plain singletons of the game scene, once per process.
class StartupManager : public engine::Component {
public:
    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
