#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/tools/TransformParameters.h"

namespace hideaway {

// The spots of a level where a chest may be put, as local poses under this object.
class ChestPlaces : public engine::Component {
public:
    std::vector<TransformParameters> places;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
