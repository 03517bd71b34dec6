#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace hideaway {

// The look of a wall mask: a sphere of unit diameter that cuts a see-through hole into the walls it overlaps.
// It holds no state of its own; the renderer reads the centre and radius straight from the transform.
class WallMaskSphere : public engine::Component {
public:
    glm::vec3 Center() const { return transform().position(); }
    // Half the largest world scale, as the mask may sit on a character scaled unevenly.
    float Radius() const;
    bool IsCutting() const { return Radius() > 0.0f; }

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
