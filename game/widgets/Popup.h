#pragma once

#include "engine/core/Component.h"

namespace hideaway {

// A panel that opens over the current screen; each decides in Launch what to show, if anything.
class Popup : public engine::Component {
public:
    virtual void Launch() = 0;
};

}  // namespace hideaway
