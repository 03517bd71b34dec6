// Rigidbodies joining and leaving the world, and the shape and mass made of their colliders.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsConstants.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Asleep once its motion's energy stays under kSleepEnergy per kilogram: a fixed turning speed would keep a
// small limb that barely rocks awake for good, while a big box's same spin carries far more.
void setSleepThresholds(btRigidBody& body, const glm::vec3& unitInertia) {
    const float inertiaPerMass = std::max({unitInertia.x, unitInertia.y, unitInertia.z, 1e-4f});
    body.setSleepingThresholds(std::sqrt(2.0f * kSleepEnergy),
                               std::clamp(std::sqrt(2.0f * kSleepEnergy / inertiaPerMass), 0.1f, 2.0f));
}

// Fast small props would tunnel through thin walls without a swept test.
void setSweptTest(btRigidBody& body, const btCollisionShape& shape) {
    btVector3 aabbMin;
    btVector3 aabbMax;
    shape.getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = (aabbMax - aabbMin) * 0.5f;
    const float smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}), 0.01f);
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
}

}  // namespace

// The shapes of a body's colliders and their poses in the body's frame, before the centre of mass is taken
// out.
struct PhysicsWorldImpl::BodyParts {
    struct Child {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Child> children;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
};

RigidbodyNative::RigidbodyNative() {
    ensurePhysicsPool();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, toBt(unitInertia));
    info.m_friction = 0.6f;
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kKindBody);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorldImpl::addBody(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.world) return;
    if (!scene) scene = &body.gameObject().scene();
    n.world = this;
    n.id = nextId++;
    n.depth = depthOf(body.transform());
    n.layer = body.gameObject().layer();
    n.body->setUserPointer(&body);
    n.body->setUserIndex2(n.layer);
    auto at = std::upper_bound(bodies.begin(), bodies.end(), n.depth, [](int depth, const Rigidbody* other) {
        return depth < other->native_->depth;
    });
    bodies.insert(at, &body);
    adoptColliders(body);
    rebuildBody(body);
    enterSimulation(body);
    jointsDirty = true;
}

// Colliders below this body that now belong to it rather than to a body further up, or to nothing.
void PhysicsWorldImpl::adoptColliders(Rigidbody& body) {
    std::vector<Collider*> found;
    body.gameObject().getComponentsInChildren<Collider>(found, false);
    for (Collider* collider : found) {
        ColliderNative& c = *collider->native_;
        if (c.world != this || c.owner == &body || findOwner(*collider) != &body) continue;
        if (collider->isTrigger()) {
            setTriggerOwner(*collider, &body);
            continue;
        }
        releaseCollider(*collider);
        c.owner = &body;
        body.native_->colliders.push_back(collider);
    }
}

void PhysicsWorldImpl::removeBody(Rigidbody& body, bool silent) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.world != this) return;
    breakJointsOf(body);
    leaveSimulation(body);
    std::erase(bodies, &body);
    n.world = nullptr;
    n.id = 0;
    n.hasMovePosition = n.hasMoveRotation = false;

    std::vector<Collider*> orphans;
    for (Collider* collider : n.colliders) {
        if (collider) orphans.push_back(collider);
    }
    for (Collider* trigger : triggers) {
        if (trigger->native_->owner == &body) orphans.push_back(trigger);
    }
    n.colliders.clear();
    n.body->setCollisionShape(&n.emptyShape);
    n.compound.reset();
    n.shapes.clear();
    rehome(orphans, silent);
    jointsDirty = true;
}

// The colliders of a body that left go to the next body up, or become static, unless they are leaving too.
void PhysicsWorldImpl::rehome(const std::vector<Collider*>& orphans, bool silent) {
    for (Collider* collider : orphans) {
        ColliderNative& c = *collider->native_;
        if (c.world != this) continue;
        c.owner = nullptr;
        if (silent) {
            removeCollider(*collider, false);
        } else if (goingAway(collider->gameObject())) {
            removeCollider(*collider);
        } else if (collider->isTrigger()) {
            setTriggerOwner(*collider, findOwner(*collider));
        } else {
            attach(*collider, findOwner(*collider));
        }
    }
}

void PhysicsWorldImpl::rebuildBody(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    const bool wasIn = n.inSimulation;
    if (wasIn) leaveSimulation(body);
    breakJointsOf(body);  // joint frames are relative to the centre of mass
    std::erase(n.colliders, nullptr);

    const Transform& t = body.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    BodyParts parts;
    gatherParts(body, parts);
    btCollisionShape& shape = assembleShape(n, parts);

    btVector3 inertia(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);
    if (&shape != &n.emptyShape) shape.calculateLocalInertia(1.0f, inertia);
    n.unitInertia = toGlm(inertia);
    body.applyMassProperties();
    setSleepThresholds(*n.body, n.unitInertia);
    setSweptTest(*n.body, shape);

    placeBody(body, position, rotation, true);
    n.syncedMatrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
    if (wasIn) enterSimulation(body);
    jointsDirty = true;
}

// The shapes of the body's colliders at their present scale, and its centre of mass, their volumes' centre.
void PhysicsWorldImpl::gatherParts(Rigidbody& body, BodyParts& parts) {
    RigidbodyNative& n = *body.native_;
    const Transform& t = body.transform();
    const glm::vec3 position = t.position();
    const glm::quat toLocal = glm::inverse(t.rotation());
    parts.children.reserve(n.colliders.size());
    parts.shapes.reserve(n.colliders.size());
    glm::vec3 weighted(0.0f);
    float totalVolume = 0.0f;
    for (Collider* collider : n.colliders) {
        const Transform& ct = collider->transform();
        ColliderNative& c = *collider->native_;
        recordShapeScale(*collider);
        const ColliderShape shape = collider->shape();
        parts.shapes.push_back(makeShape(shape, c.shapeScale));
        const BodyParts::Child child{toLocal * (ct.transformPoint(collider->center()) - position),
                                     toLocal * ct.rotation()};
        parts.children.push_back(child);
        const float volume = shapeVolume(shape, c.shapeScale);
        weighted += child.position * volume;
        totalVolume += volume;
    }
    n.centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f);
}

// One shape used as it is when it sits on the centre of mass unturned, else a compound of them all.
btCollisionShape& PhysicsWorldImpl::assembleShape(RigidbodyNative& n, BodyParts& parts) {
    btCollisionShape* shape = &n.emptyShape;
    n.compound.reset();
    const auto& children = parts.children;
    if (parts.shapes.size() == 1 && glm::length(children[0].position - n.centerOfMass) < 1e-6f &&
        std::abs(glm::dot(children[0].rotation, glm::quat(1, 0, 0, 0))) > 1.0f - 1e-6f) {
        shape = parts.shapes[0].get();
    } else if (!parts.shapes.empty()) {
        n.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.shapes.size()));
        for (size_t i = 0; i < parts.shapes.size(); ++i) {
            const btTransform local(toBt(children[i].rotation), toBt(children[i].position - n.centerOfMass));
            n.compound->addChildShape(local, parts.shapes[i].get());
        }
        shape = n.compound.get();
    }
    n.body->setCollisionShape(shape);
    n.shapes = std::move(parts.shapes);
    return *shape;
}

void PhysicsWorldImpl::enterSimulation(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    btRigidBody& b = *n.body;
    body.applyMassProperties();
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setGravity(body.useGravity_ && !body.isKinematic_ ? toBt(gravity) : btVector3(0, 0, 0));

    const bool solid = !n.colliders.empty() && body.detectCollisions_;
    if (!solid) {
        world->addRigidBody(&b, kGroupQueryOnly, 0);
    } else if (body.isKinematic_) {
        world->addRigidBody(&b, kGroupKinematic, kMaskKinematic);
    } else {
        world->addRigidBody(&b, kGroupDynamic, kMaskDynamic);
    }
    if (!solid && body.isKinematic_) {
        // It touches nothing and moves only where it is put (a limb following its animated unit): in Bullet
        // it would only have its bounds refreshed in the broadphase at every move. It keeps its place among
        // Bullet's objects, so that the others are stepped in the same order.
        leaveBroadphase(body);
    } else if (body.isKinematic_) {
        // A kinematic body that stands still sleeps, so that Bullet neither tracks its speed nor tests its
        // pairs each step (a circle of ragdolls-to-be, a hunter waiting); moving it wakes it.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(gDeactivationTime);
    } else {
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0.0f);
    }
    n.inSimulation = true;
}

void PhysicsWorldImpl::leaveSimulation(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    if (!n.inSimulation) return;
    settleMotion(n);
    world->removeRigidBody(n.body.get());
    if (n.outOfBullet) {
        std::erase(queryBodies, &body);
        n.outOfBullet = false;
    }
    n.inSimulation = false;
}

// Out of the broadphase nothing refreshes its bounds; asleep, Bullet's own passes leave it alone.
void PhysicsWorldImpl::leaveBroadphase(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    btRigidBody& b = *n.body;
    if (btBroadphaseProxy* proxy = b.getBroadphaseHandle()) {
        broadphase->destroyProxy(proxy, dispatcher.get());
        b.setBroadphaseHandle(nullptr);
    }
    b.forceActivationState(ISLAND_SLEEPING);
    if (!n.outOfBullet) queryBodies.push_back(&body);
    n.outOfBullet = true;
}

// A joint that works on it needs it in Bullet's world, as a body that meets nothing.
void PhysicsWorldImpl::bringIntoBullet(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    if (!n.outOfBullet) return;
    settleMotion(n);
    std::erase(queryBodies, &body);
    n.outOfBullet = false;
    btRigidBody& b = *n.body;
    btVector3 aabbMin;
    btVector3 aabbMax;
    b.getCollisionShape()->getAabb(b.getWorldTransform(), aabbMin, aabbMax);
    b.setBroadphaseHandle(broadphase->createProxy(aabbMin, aabbMax, b.getCollisionShape()->getShapeType(), &b,
                                                  kGroupQueryOnly, 0, dispatcher.get()));
    b.forceActivationState(ACTIVE_TAG);
    b.setDeactivationTime(gDeactivationTime);
}

void PhysicsWorldImpl::bodyModeChanged(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.inSimulation) {
        leaveSimulation(body);
        enterSimulation(body);
    } else {
        body.applyMassProperties();
    }
    jointsDirty = true;
}

}  // namespace engine
