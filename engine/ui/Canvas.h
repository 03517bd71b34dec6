#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree; disabling it hides everything beneath.
class Canvas : public Component {
protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace engine
