#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the elements beneath it to its rectangle, for drawing and for pointers.
class RectMask : public Component {
protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace engine
