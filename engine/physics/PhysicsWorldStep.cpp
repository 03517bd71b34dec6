// One step of the world: transforms moved by hand go in, Bullet steps, poses come back out, and the trigger
// and contact passes and their callbacks follow.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/DiscreteWorld.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

void PhysicsWorldImpl::step(float dt) {
    if (!(dt > 0.0f)) return;
    syncTransforms();
    applyMoves();
    const bool jointsChanged = jointsDirty;
    refreshJoints();
    if (membershipChanged) discreteWorld(*world).forgetFreshBounds();

    // With every body asleep and nothing moved or changed, Bullet's step would change nothing: the touches
    // and contacts of last step stand, and only their stays are reported.
    const bool quiet = !membershipChanged && !jointsChanged && !movedSomething && !anyBodyAwake();
    movedSomething = false;
    if (quiet) {
        // Bullet's pairs are as the last pass left them and none of them moved: every touch and contact
        // stands.
        reportStays();
    } else {
        simulate(dt);
        detectTriggers();
        detectContacts();
    }
    membershipChanged = false;
    ++stepIndex;  // what moves from here on, callbacks included, counts for the next step
    dispatchEvents();
}

void PhysicsWorldImpl::syncTransforms() {
    if (!ownObjectsKnown) {
        ownObjects.clear();
        for (Collider* collider : colliders) {
            if (collider->native_->object) ownObjects.push_back(collider);
        }
        ownObjectsKnown = true;
    }
    for (Collider* collider : ownObjects) {
        if (collider->native_->object && mayNeedSync(*collider)) syncCollider(*collider);
    }
    // A sync that gave a collider an object of its own leaves it to this pass over them all.
    if (!ownObjectsKnown) {
        for (Collider* collider : colliders) {
            if (collider->native_->object && mayNeedSync(*collider)) syncCollider(*collider);
        }
    }
    // Most bodies neither moved nor changed layer since the last step: told here without a call.
    for (Rigidbody* body : bodies) {
        const RigidbodyNative& n = *body->native_;
        const GameObject& object = body->gameObject();
        if (object.layer() != n.layer) syncBodyLayer(*body);
        if (object.transform().changeCount() != n.syncedChanges) syncBodyPose(*body);
    }
}

void PhysicsWorldImpl::syncBodyLayer(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    const int layer = body.gameObject().layer();
    if (layer == n.layer) return;
    n.layer = layer;
    n.body->setUserIndex2(layer);
    if (n.inSimulation) refilter(*n.body);
}

void PhysicsWorldImpl::syncBodyPose(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    const Transform& t = body.transform();
    if (t.changeCount() == n.syncedChanges) return;
    n.writtenValid = false;
    const glm::mat4& matrix = t.localToWorldMatrix();
    if (matrix == n.syncedMatrix) {
        n.syncedChanges = t.changeCount();
        return;
    }
    bool rescaled = false;
    for (const Collider* collider : n.colliders) {
        if (collider && shapeOutOfScale(*collider)) rescaled = true;
    }
    n.movedStep = stepIndex;
    movedSomething = true;
    const bool resting = n.inSimulation && !body.isKinematic_ && atRest(*n.body);
    if (rescaled) {
        rebuildBody(body);
    } else {
        placeBody(body, glm::vec3(matrix[3]), t.rotation(), true);
        n.syncedMatrix = matrix;
        n.syncedChanges = t.changeCount();
    }
    body.wake();
    if (body.isKinematic_ && n.inSimulation && !n.outOfBullet) n.body->activate(true);
    // Set down somewhere else, a resting body rests there too unless its first step there moves it.
    if (resting) n.body->setDeactivationTime(gDeactivationTime);
}

// Where movePosition and moveRotation asked the bodies to be by this step.
void PhysicsWorldImpl::applyMoves() {
    for (Rigidbody* body : bodies) {
        RigidbodyNative& n = *body->native_;
        if (!n.inSimulation) continue;
        if (n.hasMovePosition || n.hasMoveRotation) {
            const btTransform& pose = n.body->getWorldTransform();
            const glm::quat current = toGlm(pose.getRotation());
            const glm::quat rotation = n.hasMoveRotation ? n.moveRotation : current;
            const glm::vec3 position =
                n.hasMovePosition ? n.movePosition : toGlm(pose.getOrigin()) - current * n.centerOfMass;
            n.movedStep = stepIndex;
            movedSomething = true;
            // A kinematic body sweeps to its target, so what it meets is pushed with its speed.
            placeBody(*body, position, rotation, !body->isKinematic_,
                      false);  // the step refreshes its bounds
            if (!body->isKinematic_) {
                discreteWorld(*world).markStale(*n.body);
                n.hasMovePosition = n.hasMoveRotation = false;
                body->wake();
            } else if (!n.outOfBullet) {
                discreteWorld(*world).markStale(*n.body);
                n.body->activate(true);
            }
        }
        // Out of Bullet a body's speed may still be owed (settleMotion), but it is in no contact to need it.
        n.stepVelocity = toGlm(n.body->getLinearVelocity());
        if (!body->isKinematic_ && n.body->getActivationState() == ACTIVE_TAG) settleIfFrozen(*body);
    }
}

// A body frozen on every axis with no speed cannot move: Bullet may put it to sleep at once instead of
// watching it rest for its usual two seconds. Its island still wakes it whenever something moving touches it.
void PhysicsWorldImpl::settleIfFrozen(Rigidbody& body) {
    btRigidBody& b = *body.native_->body;
    if (body.isKinematic_ || b.getActivationState() != ACTIVE_TAG) return;
    if (!b.getLinearFactor().fuzzyZero() || !b.getAngularFactor().fuzzyZero()) return;
    if (!b.getLinearVelocity().fuzzyZero() || !b.getAngularVelocity().fuzzyZero()) return;
    b.setDeactivationTime(std::max(b.getDeactivationTime(), gDeactivationTime));
}

void PhysicsWorldImpl::simulate(float dt) {
    saveQueryBodyMotion(dt);
    world->stepSimulation(dt, 0, dt);
    writeBackMoved();
    if (!triggers.empty()) {
        for (Collider* trigger : triggers) {
            if (mayNeedSync(*trigger)) syncCollider(*trigger);
        }
        discreteWorld(*world).refreshAllBounds();
    }
}

// What Bullet does for a moved kinematic body of its own: its speed is the move over the step.
void PhysicsWorldImpl::saveQueryBodyMotion(float dt) {
    for (Rigidbody* body : queryBodies) {
        RigidbodyNative& n = *body->native_;
        if (n.movedStep != stepIndex) continue;
        btRigidBody& b = *n.body;
        n.motionFrom = b.getInterpolationWorldTransform();
        n.motionTo = b.getWorldTransform();
        n.motionStep = dt;
        n.motionPending = true;
        b.setInterpolationWorldTransform(b.getWorldTransform());
    }
}

void PhysicsWorldImpl::writeBackMoved() {
    for (Rigidbody* body : bodies) {
        RigidbodyNative& n = *body->native_;
        if (!n.inSimulation) continue;
        if (body->isKinematic_) {
            if (n.hasMovePosition || n.hasMoveRotation) writeBack(*body);
            n.hasMovePosition = n.hasMoveRotation = false;
        } else if (n.body->isActive() || (body->transform().changeCount() != n.syncedChanges &&
                                          body->transform().localToWorldMatrix() != n.syncedMatrix)) {
            // A sleeping child also snaps back when its moving parent has carried its transform along.
            writeBack(*body);
        }
    }
}

void PhysicsWorldImpl::placeBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation,
                                 bool teleport, bool refreshBounds) {
    RigidbodyNative& n = *body.native_;
    const btTransform pose(toBt(rotation), toBt(position + rotation * n.centerOfMass));
    n.body->setWorldTransform(pose);
    n.writtenValid = false;
    if (teleport) n.body->setInterpolationWorldTransform(pose);
    // A kinematic body's turned inertia is nothing but zeros; it is worked out again when it starts to move.
    if (!n.outOfBullet) n.body->updateInertiaTensor();
    if (n.inSimulation && !n.outOfBullet && teleport && refreshBounds) world->updateSingleAabb(n.body.get());
}

namespace {

bool sameBits(const btVector3& a, const btVector3& b) {
    return std::bit_cast<uint32_t>(a.x()) == std::bit_cast<uint32_t>(b.x()) &&
           std::bit_cast<uint32_t>(a.y()) == std::bit_cast<uint32_t>(b.y()) &&
           std::bit_cast<uint32_t>(a.z()) == std::bit_cast<uint32_t>(b.z());
}

bool samePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& p = a.getBasis();
    const btMatrix3x3& q = b.getBasis();
    return sameBits(a.getOrigin(), b.getOrigin()) && sameBits(p[0], q[0]) && sameBits(p[1], q[1]) &&
           sameBits(p[2], q[2]);
}

}  // namespace

void PhysicsWorldImpl::writeBack(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    const btTransform& pose = n.body->getWorldTransform();
    Transform& t = body.transform();
    // An awake body that has not moved since it was last written back: writing it again would set the
    // transform to what it already holds.
    if (n.writtenValid && t.changeCount() == n.syncedChanges && samePose(pose, n.writtenPose)) return;
    const glm::quat rotation = toGlm(pose.getRotation());
    t.setPositionAndRotation(toGlm(pose.getOrigin()) - rotation * n.centerOfMass, rotation);
    n.syncedMatrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
    n.writtenPose = pose;
    n.writtenValid = true;
}

bool PhysicsWorldImpl::awake(const Rigidbody* body) {
    const RigidbodyNative& n = *body->native_;
    return n.inSimulation && !n.outOfBullet && n.body->isActive();
}

bool PhysicsWorldImpl::anyBodyAwake() const {
    return std::any_of(bodies.begin(), bodies.end(), awake);
}

int PhysicsWorldImpl::awakeBodyCount() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), awake));
}

}  // namespace engine
