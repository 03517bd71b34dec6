/*
 * Takes the radius from the world scale, signs ignored: (1, -3, 2) gives 1.5.
 */
#include "game/units/WallMaskSphere.h"

#include <algorithm>
#include <cmath>

namespace hideaway {

float WallMaskSphere::Radius() const {
    const glm::vec3 scale = transform().lossyScale();
    return 0.5f * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace hideaway
