/*
 * Holds colliders at this object's centre. Staying and leaving both lead to the same pinning, so a
 * collider that slips out is put back.
 */
#include "game/levels/CenterOfCellCube.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hideaway {

void CenterOfCellCube::onTriggerStay(engine::Collider& other) {
    Pin(other);
}

void CenterOfCellCube::onTriggerExit(engine::Collider& other) {
    Pin(other);
}

void CenterOfCellCube::Pin(engine::Collider& other) {
    engine::Debug::error(engine::str("COC!!!! ", other.gameObject().name()));
    engine::Transform& pinned = other.transform();
    pinned.setPosition(transform().position());
    // The identity rotation; glm's constructor takes w first.
    pinned.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Without this a body would keep its speed and drift off again after being moved.
    if (engine::Rigidbody* body = other.attachedRigidbody()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace hideaway
