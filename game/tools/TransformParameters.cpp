/*
 * Reads a transform's local position, Euler angles and scale and writes them back; being local,
 * they are relative to whatever parent the transform has at that moment.
 */
#include "game/tools/TransformParameters.h"

#include "engine/core/Transform.h"

namespace hideaway {

TransformParameters::TransformParameters(const engine::Transform& transform)
    : position(transform.localPosition()),
      eulerAngles(transform.localEulerAngles()),
      scale(transform.localScale()) {}

void TransformParameters::ApplyTo(engine::Transform& transform) const {
    transform.setLocalPosition(position);
    transform.setLocalScale(scale);
    transform.setLocalEulerAngles(eulerAngles);
}

}  // namespace hideaway
