// Colliders joining and leaving the world, moving between bodies, and following their transforms.

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsConstants.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

// Bullet transforms hold only rotation and translation, so the object's scale cannot travel in
// this pose; it goes into the shape through shapeScale instead. The centre is a local point, so it
// passes through the whole transform.
btTransform colliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(collider.center())));
}

// The trigger exits a leaving collider owes. A handful fit on the stack; a collider inside more triggers than
// that spills onto the heap. Callbacks may remove further colliders, so this cannot be a shared scratch list.
class PendingExits {
public:
    using Event = PhysicsWorldImpl::Event;
    using Pair = PhysicsWorldImpl::Pair;

    // Must run before removeCollider erases the collider's pairs, since those pairs are the only
    // record of which triggers it was inside.
    void collect(const Collider& collider, const std::vector<Pair>& triggerPairs) {
        for (const Pair& p : triggerPairs) {
            if (p.a == &collider || p.b == &collider) {
                add(Event{PhysicsWorldImpl::kTriggerExit, p.a, p.b, 0, 0, {}, {}, {}});
            }
        }
    }

    // Both ways round, for as long as both colliders live.
    void send(PhysicsWorldImpl& world) const {
        // Both references are resolved again before the second call, because the first callback
        // may have destroyed either collider.
        const auto sendExit = [&world](const Event& e) {
            if (Collider* a = e.a.get()) {
                if (Collider* b = e.b.get()) world.sendTrigger(PhysicsWorldImpl::kTriggerExit, *a, *b);
            }
            if (Collider* b = e.b.get()) {
                if (Collider* a = e.a.get()) world.sendTrigger(PhysicsWorldImpl::kTriggerExit, *b, *a);
            }
        };
        for (size_t i = 0; i < stackCount_; ++i) sendExit(onStack_[i]);
        for (const Event& e : spilled_) sendExit(e);
    }

private:
    // The first eight exits fill the array and the ninth starts the vector, so send, which reads
    // the array first, keeps the order of collection.
    void add(Event exit) {
        if (stackCount_ < onStack_.size()) {
            onStack_[stackCount_++] = std::move(exit);
        } else {
            spilled_.push_back(std::move(exit));
        }
    }

    std::array<Event, 8> onStack_{};
    size_t stackCount_ = 0;
    std::vector<Event> spilled_;
};

}  // namespace

// Walks from the collider's own object towards the root. A Rigidbody that is not in this world is
// passed over, so a collider under a disabled body can still belong to one further up. Null means
// the collider stands on its own.
Rigidbody* PhysicsWorldImpl::findOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
        if (body && body->native_->world == this) return body;
    }
    return nullptr;
}

void PhysicsWorldImpl::addCollider(Collider& collider) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    // A collider that already has a world is left as it is, so a repeated add cannot list it
    // twice.
    if (n.world) return;
    if (!scene) scene = &collider.gameObject().scene();
    n.world = this;
    // Ids only grow, so the smaller id of a pair marks the collider that joined earlier; the
    // contact pass orders its pairs by this. A collider that leaves and returns gets a new id.
    n.id = nextId++;
    n.layer = collider.gameObject().layer();
    n.boundsStep = 0;  // steps are counted per world
    n.staysKnown = false;
    colliders.push_back(&collider);
    ownObjectsKnown = false;
    if (collider.isTrigger()) triggers.push_back(&collider);
    attach(collider, findOwner(collider));
}

// Gives the collider one of two forms. A solid one with an owner becomes part of the body's shape
// and has no object of its own; a trigger or an unowned collider gets its own btCollisionObject.
// The other methods tell the forms apart by whether n.object is set.
void PhysicsWorldImpl::attach(Collider& collider, Rigidbody* owner) {
    ColliderNative& n = *collider.native_;
    n.owner = owner;
    if (owner && !collider.isTrigger()) {
        owner->native_->colliders.push_back(&collider);
        rebuildBody(*owner);
        return;
    }
    n.syncedMatrix = collider.transform().localToWorldMatrix();
    n.syncedChanges = collider.transform().changeCount();
    // The scale has to be recorded first, because makeShape reads n.shapeScale on the next line.
    recordShapeScale(collider);
    n.shape = makeShape(collider.shape(), n.shapeScale);
    n.object = std::make_unique<btCollisionObject>();
    ownObjectsKnown = false;
    btCollisionObject& object = *n.object;
    object.setCollisionShape(n.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(kKindCollider);
    object.setUserIndex2(n.layer);
    object.setFriction(0.6f);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setWorldTransform(colliderPose(collider));
    enterSimulation(collider);
}

void PhysicsWorldImpl::enterSimulation(Collider& collider) {
    btCollisionObject& object = *collider.native_->object;
    if (!collider.isTrigger()) {
        world->addCollisionObject(&object, kGroupStatic, kMaskStatic);
    } else if (collider.native_->owner) {
        world->addCollisionObject(&object, kGroupBodyTrigger, kMaskBodyTrigger);
    } else {
        world->addCollisionObject(&object, kGroupTrigger, kMaskTrigger);
    }
    // Bullet skips the narrow phase for a pair in which neither object is active, so a resting
    // body on this object costs nothing there.
    object.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorldImpl::setTriggerOwner(Collider& trigger, Rigidbody* owner) {
    membershipChanged = true;
    ColliderNative& n = *trigger.native_;
    // The collision group depends only on whether there is an owner, not on which one. Going from
    // no owner to body A regroups; going from A to B just changes the pointer.
    const bool regroup = (n.owner == nullptr) != (owner == nullptr);
    n.owner = owner;
    if (regroup && n.object && n.object->getBroadphaseHandle()) {
        // Bullet takes the group and mask when an object is added, so changing them means removing
        // it and adding it again.
        leaveSimulation(trigger);
        enterSimulation(trigger);
    }
}

void PhysicsWorldImpl::leaveSimulation(Collider& collider) {
    btCollisionObject* object = collider.native_->object.get();
    // The broadphase handle is set only while the object is in the Bullet world, which makes a
    // second call harmless.
    if (object && object->getBroadphaseHandle()) world->removeCollisionObject(object);
}

void PhysicsWorldImpl::detachFromOwner(Collider& collider) {
    ColliderNative& n = *collider.native_;
    Rigidbody* owner = n.owner;
    n.owner = nullptr;
    // The flag may have just changed; what counts is whether the collider was part of the body's shape.
    if (!owner || n.object) return;
    auto& list = owner->native_->colliders;
    // The slot is nulled rather than erased, so the body's other colliders keep their positions in
    // the list.
    std::replace(list.begin(), list.end(), &collider, static_cast<Collider*>(nullptr));
    // A body on its way out keeps the gap until it leaves: rebuilding it now would be wasted.
    if (!goingAway(owner->gameObject())) rebuildBody(*owner);
}

void PhysicsWorldImpl::removeCollider(Collider& collider, bool notify) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    if (n.world != this) return;

    PendingExits exits;
    if (notify && !unloading) exits.collect(collider, triggerPairs);
    auto involves = [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; };
    // Pairs hold plain pointers that later passes follow, so none may outlast the membership.
    // Solid contacts are dropped here without an event.
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);

    releaseCollider(collider);
    std::erase(colliders, &collider);
    ownObjectsKnown = false;
    // Erased whatever isTrigger says now, since the flag may have changed after the collider was
    // listed.
    std::erase(triggers, &collider);
    n.world = nullptr;
    n.id = 0;
    // Sent last, when the collider is fully out: a callback that removes it again stops at the
    // world check above.
    exits.send(*this);
}

// Out of the simulation and off its body, if any, but still a member.
void PhysicsWorldImpl::releaseCollider(Collider& collider) {
    ColliderNative& n = *collider.native_;
    if (n.object) {
        // Each step drops a plain pointer before its target goes: the Bullet world points to the
        // object, and the object points to the shape.
        leaveSimulation(collider);
        n.object.reset();
        n.shape.reset();
        ownObjectsKnown = false;
        n.owner = nullptr;
    } else {
        detachFromOwner(collider);
    }
}

void PhysicsWorldImpl::colliderShapeChanged(Collider& collider) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    if (n.object) {
        // The object leaves first because replacing n.shape destroys the shape it still points to.
        // Coming back also gives it fresh broadphase pairs for the new size.
        leaveSimulation(collider);
        recordShapeScale(collider);
        n.shape = makeShape(collider.shape(), n.shapeScale);
        n.object->setCollisionShape(n.shape.get());
        n.object->setWorldTransform(colliderPose(collider));
        n.syncedMatrix = collider.transform().localToWorldMatrix();
        n.syncedChanges = collider.transform().changeCount();
        enterSimulation(collider);
    } else if (n.owner) {
        rebuildBody(*n.owner);
    }
}

// Solid colliders and triggers take different forms in attach, so a changed flag means leaving and
// joining anew, with a new id. A disabled collider only keeps the flag and stays out.
void PhysicsWorldImpl::colliderTriggerChanged(Collider& collider) {
    removeCollider(collider);
    if (collider.isActiveAndEnabled() && collider.isAlive()) addCollider(collider);
}

// Needs a collider with its own object; those inside a body's shape have none to move.
void PhysicsWorldImpl::syncCollider(Collider& collider) {
    ColliderNative& n = *collider.native_;
    const Transform& t = collider.gameObject().transform();
    const int layer = collider.gameObject().layer();
    if (layer != n.layer) {
        n.layer = layer;
        n.object->setUserIndex2(layer);
        refilter(*n.object);
    }
    // Two filters, cheapest first: the change count, then the matrix itself. A transform moved and
    // put back has a new count but an equal matrix, and storing the count first spares the next
    // call that comparison.
    if (t.changeCount() == n.syncedChanges) return;
    const glm::mat4& matrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
    if (matrix == n.syncedMatrix) return;
    n.syncedMatrix = matrix;
    // A rebuild already sets the new pose and raises membershipChanged, which makes the contact
    // pass read every manifold, so the movement marks below are not needed.
    if (shapeOutOfScale(collider)) {
        colliderShapeChanged(collider);
        return;
    }
    n.object->setWorldTransform(colliderPose(collider));
    n.movedStep = stepIndex;
    movedSomething = true;
    if (n.object->getBroadphaseHandle()) world->updateSingleAabb(n.object.get());
}

}  // namespace engine
