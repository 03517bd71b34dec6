// Joints joining and leaving the world, and the Bullet constraints they form between their bodies.

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

// Bullet puts a rigid body's origin at its centre of mass, so joint frames must be relative to
// that point, not to the object's origin. The offset is rotated but not scaled: (0, 1, 0) on a
// body turned 90 degrees about Z becomes (-1, 0, 0).
btTransform centerOfMassPose(const Rigidbody& body, const glm::vec3& centerOfMass) {
    const Transform& t = body.transform();
    const glm::quat r = t.rotation();
    return btTransform(toBt(r), toBt(t.position() + r * centerOfMass));
}

}  // namespace

void PhysicsWorldImpl::addJoint(Joint& joint) {
    if (joint.native_->world) return;
    if (!scene) scene = &joint.gameObject().scene();
    joint.native_->world = this;
    joints.push_back(&joint);
    // Only listed for now; the constraint waits for refreshJoints, so the joint may be added
    // before its bodies are.
    jointsDirty = true;
}

void PhysicsWorldImpl::removeJoint(Joint& joint) {
    if (joint.native_->world != this) return;
    breakJoint(joint);
    std::erase(joints, &joint);
    joint.native_->world = nullptr;
}

// Several setters in a row cost one new constraint, made at the next refresh. It is formed from
// the poses the bodies have by then, which become the new rest pose.
void PhysicsWorldImpl::jointChanged(Joint& joint) {
    breakJoint(joint);
    jointsDirty = true;
}

void PhysicsWorldImpl::breakJoint(Joint& joint) {
    JointNative& n = *joint.native_;
    if (!n.constraint) return;
    // The Bullet world holds a plain pointer to the constraint, so it must be removed there before
    // reset destroys it.
    if (n.inSimulation) world->removeConstraint(n.constraint.get());
    n.constraint.reset();
    n.bodyA = n.bodyB = nullptr;
    n.inSimulation = false;
}

// The joints stay listed and can form again, but only in a refresh that finds jointsDirty set,
// which this does not do.
void PhysicsWorldImpl::breakJointsOf(const Rigidbody& body) {
    for (Joint* joint : joints) {
        const JointNative& n = *joint->native_;
        if (n.bodyA == &body || n.bodyB == &body) breakJoint(*joint);
    }
}

void PhysicsWorldImpl::refreshJoints() {
    if (!jointsDirty) return;
    // Cleared before the loop, so that a change flagged during it would last until the next
    // refresh.
    jointsDirty = false;
    for (Joint* joint : joints) refreshJoint(*joint);
}

// Formed between its bodies while both are in this world, in the solver while one of them can move.
void PhysicsWorldImpl::refreshJoint(Joint& joint) {
    JointNative& n = *joint.native_;
    Rigidbody* own = joint.getComponent<Rigidbody>();
    if (own && own->native_->world != this) own = nullptr;
    Rigidbody* other = joint.connectedBody_.get();
    // Three cases: a live connected body must be in this world, no body ever set means the joint
    // is held to the world, and a body set but since destroyed leaves the joint unformed.
    const bool otherReady = other ? other->native_->world == this : !joint.hasConnectedBody_;
    if (!own || !otherReady || own == other) {
        breakJoint(joint);
        return;
    }
    if (n.constraint && (n.bodyA != own || n.bodyB != other)) breakJoint(joint);
    if (!n.constraint) formJoint(joint, *own, other);
    // A constraint between two bodies that do not move would only feed the solver zeros.
    const bool wanted = !own->isKinematic_ || (other && !other->isKinematic_);
    if (wanted) {
        bringIntoBullet(*own);
        if (other) bringIntoBullet(*other);
    }
    if (wanted && !n.inSimulation) {
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        world->addConstraint(n.constraint.get(), !joint.enableCollision_);
        n.inSimulation = true;
    } else if (!wanted && n.inSimulation) {
        // The constraint is kept, not destroyed, so the rest pose survives while both sides are
        // kinematic.
        world->removeConstraint(n.constraint.get());
        n.inSimulation = false;
    }
}

// Expresses one world frame in the space of each body, so the two frames coincide at this moment
// and the current pose becomes the rest pose. With unrotated centres of mass at x = 0 and x = 2
// and the anchor at x = 1, the frames sit at +1 and -1. Without a second body the world frame is
// used as it is, since Bullet's fixed body stands at the origin.
void PhysicsWorldImpl::formJoint(Joint& joint, Rigidbody& a, Rigidbody* b) {
    JointNative& n = *joint.native_;
    const btTransform frame = jointFrame(joint);
    btRigidBody& bodyA = *a.native_->body;
    btRigidBody& bodyB = b ? *b->native_->body : btTypedConstraint::getFixedBody();
    const btTransform frameA = centerOfMassPose(a, a.native_->centerOfMass).inverse() * frame;
    const btTransform frameB = b ? centerOfMassPose(*b, b->native_->centerOfMass).inverse() * frame : frame;
    n.constraint = makeConstraint(joint, bodyA, bodyB, frameA, frameB);
    n.bodyA = &a;
    n.bodyB = b;
    n.inSimulation = false;
}

// The joint's anchor and axis in the world, turned to the axis each Bullet constraint works about: hinges
// turn about the frame's Z axis and cone-twists twist about its X axis.
btTransform PhysicsWorldImpl::jointFrame(const Joint& joint) {
    const Transform& t = joint.transform();
    const glm::vec3 canonical = joint.type_ == JointType::Hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const float axisLength = glm::length(joint.axis_);
    // glm::rotation expects unit vectors. For a hinge about the default X axis it turns Z onto X,
    // 90 degrees about Y; a cone-twist with that axis needs no turn.
    const glm::vec3 axis = axisLength > 1e-6f ? joint.axis_ / axisLength : glm::vec3(1, 0, 0);
    const glm::quat frameRotation = t.rotation() * glm::rotation(canonical, axis);
    return btTransform(toBt(frameRotation), toBt(t.transformPoint(joint.anchor_)));
}

std::unique_ptr<btTypedConstraint> PhysicsWorldImpl::makeConstraint(const Joint& joint, btRigidBody& bodyA,
                                                                    btRigidBody& bodyB,
                                                                    const btTransform& frameA,
                                                                    const btTransform& frameB) {
    switch (joint.type_) {
        case JointType::Fixed:
            return std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
        case JointType::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
            // Equal limits count as a limit, so 0 and 0 hold the hinge at its rest angle, while
            // the defaults of 1 and -1 leave it free.
            if (joint.lowerLimit_ <= joint.upperLimit_) {
                hinge->setLimit(glm::radians(std::clamp(joint.lowerLimit_, -180.0f, 180.0f)),
                                glm::radians(std::clamp(joint.upperLimit_, -180.0f, 180.0f)));
            }
            return hinge;
        }
        case JointType::ConeTwist: {
            auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
            // Bullet takes half-angles in radians: the default swing of 45 degrees becomes about
            // 0.785 to either side, and the twist of 30 about 0.524.
            cone->setLimit(glm::radians(std::clamp(joint.swing1_, 0.0f, 180.0f)),
                           glm::radians(std::clamp(joint.swing2_, 0.0f, 180.0f)),
                           glm::radians(std::clamp(joint.twist_, 0.0f, 180.0f)));
            return cone;
        }
    }
    return nullptr;
}

}  // namespace engine
