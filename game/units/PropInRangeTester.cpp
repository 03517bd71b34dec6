/*
 * Watches for one prop at a time: SetTargetProp clears the flag and arms the box, and the first
 * entry of that prop sets the flag and switches the box off until the next target.
 */
#include "game/units/PropInRangeTester.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/units/Prop.h"

namespace hideaway {

void PropInRangeTester::SetTargetProp(Prop* prop) {
    if (!prop) return;
    propIsInRange = false;
    currentProp = engine::Ref<Prop>(prop);
    if (engine::BoxCollider* box = collider.get()) {
        // Off and on again, so that a target already inside the box is reported as entering.
        box->setEnabled(false);
        box->setEnabled(true);
    }
}

void PropInRangeTester::SetColliderSize(const glm::vec3& center, const glm::vec3& size, float scale) {
    engine::BoxCollider* box = collider.get();
    if (!box) return;
    if (scale == 0.0f) {
        engine::Debug::warning(engine::str("Range tester \"", name(), "\" sized with scale 0; scale 1 used"));
        scale = 1.0f;
    }
    // A size of 2 at scale 2 becomes 1, and x and z then shrink to 0.7.
    glm::vec3 boxSize = size / scale;
    boxSize.x *= DownscaleCoefficient;
    boxSize.z *= DownscaleCoefficient;
    box->setCenter(center / scale);
    box->setSize(boxSize);
}

void PropInRangeTester::onTriggerEnter(engine::Collider& other) {
    Prop* prop = other.gameObject().getComponent<Prop>();
    // Another prop leaves the box on, so the watch goes on.
    if (!prop || prop != currentProp.get()) return;
    propIsInRange = true;
    if (engine::BoxCollider* box = collider.get()) box->setEnabled(false);
}

}  // namespace hideaway
