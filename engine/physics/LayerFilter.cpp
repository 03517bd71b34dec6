// Which layers meet: the broadphase filter, the ignored layer pairs, and refiltering after a change.

#include "engine/core/Debug.h"
#include "engine/physics/internal/PhysicsConstants.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A body's layer need not be its colliders': the trigger pass weighs the layers collider by collider.
    if (((a->m_collisionFilterGroup & kGroupTriggers) && objectB->getUserIndex() == kKindBody) ||
        ((b->m_collisionFilterGroup & kGroupTriggers) && objectA->getUserIndex() == kKindBody)) {
        return true;
    }
    const int layerA = objectA->getUserIndex2();
    const int layerB = objectB->getUserIndex2();
    return (((*ignored)[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u) == 0;
}

void PhysicsWorldImpl::setLayerIgnored(int a, int b, bool ignore) {
    membershipChanged = true;
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::warning(str("Layer pair ", a, " and ", b, " left as it was: layers are 0..31"));
        return;
    }
    if (layersIgnored(a, b) == ignore) return;
    const uint32_t bitB = 1u << b;
    const uint32_t bitA = 1u << a;
    ignoredLayers[static_cast<size_t>(a)] =
        ignore ? ignoredLayers[static_cast<size_t>(a)] | bitB : ignoredLayers[static_cast<size_t>(a)] & ~bitB;
    ignoredLayers[static_cast<size_t>(b)] =
        ignore ? ignoredLayers[static_cast<size_t>(b)] | bitA : ignoredLayers[static_cast<size_t>(b)] & ~bitA;
    // Existing broadphase pairs were made under the old rule.
    refilterAll();
}

void PhysicsWorldImpl::refilterAll() {
    for (Collider* collider : colliders) {
        if (collider->native_->object) refilter(*collider->native_->object);
    }
    for (Rigidbody* body : bodies) {
        if (body->native_->inSimulation) refilter(*body->native_->body);
    }
}

void PhysicsWorldImpl::refilter(btCollisionObject& object) {
    membershipChanged = true;
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) {
        // A body kept out of the broadphase is still moved to the end of Bullet's objects, as any other.
        btRigidBody* body = btRigidBody::upcast(&object);
        if (!body || object.getUserIndex() != kKindBody) return;
        Rigidbody& owner = *static_cast<Rigidbody*>(object.getUserPointer());
        if (!owner.native_->outOfBullet) return;
        world->removeRigidBody(body);
        world->addRigidBody(body, kGroupQueryOnly, 0);
        leaveBroadphase(owner);
        return;
    }
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world->removeRigidBody(body);
        world->addRigidBody(body, group, mask);
    } else {
        world->removeCollisionObject(&object);
        world->addCollisionObject(&object, group, mask);
        object.forceActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
