/*
 * Guards the corners of a floor rectangle and draws random points from it.
 */
#include "game/levels/Location.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace hideaway {

// Order matters: moving (0, 0)-(1, 1) to (5, 5)-(8, 8) needs the right corner first, as 5 is not
// below 1.
void Location::SetLeftPoint(const glm::vec3& value) {
    if (value.x < rightPoint.x && value.z < rightPoint.z) leftPoint = value;
}

void Location::SetRightPoint(const glm::vec3& value) {
    if (value.x > leftPoint.x && value.z > leftPoint.z) rightPoint = value;
}

glm::vec3 Location::GetRandomPointFromThisLocation() const {
    const float x = engine::Random::range(leftPoint.x, rightPoint.x);
    const float z = engine::Random::range(leftPoint.z, rightPoint.z);
    return {x, transform().position().y, z};
}

}  // namespace hideaway
