/*
 * Stores a joint's settings and ties its life in the physics world to the component's. Enabling
 * adds the joint to the scene's PhysicsWorld, and disabling or destroying it takes it out. A
 * setter that accepts its value stores it and calls rebuild, which drops the current constraint
 * and leaves a new one to the next joint refresh. Outside a world, rebuild does nothing and the
 * stored values wait for the joint to be added.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

Joint::Joint() : native_(std::make_unique<JointNative>()) {}

Joint::Joint(JointType type) : type_(type), native_(std::make_unique<JointNative>()) {}

// The copy gets a JointNative of its own, so it starts without a world or constraint, yet refers
// to the same connected body as the original.
Joint::Joint(const Joint& other)
    : Component(other),
      type_(other.type_),
      connectedBody_(other.connectedBody_),
      hasConnectedBody_(other.hasConnectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      lowerLimit_(other.lowerLimit_),
      upperLimit_(other.upperLimit_),
      swing1_(other.swing1_),
      swing2_(other.swing2_),
      twist_(other.twist_),
      enableCollision_(other.enableCollision_),
      native_(std::make_unique<JointNative>()) {}

Joint::~Joint() {
    if (native_->world) native_->world->removeJoint(*this);
}

void Joint::onEnable() {
    gameObject().scene().module<PhysicsWorld>().impl().addJoint(*this);
}

void Joint::onDisable() {
    if (native_->world) native_->world->removeJoint(*this);
}

void Joint::rebuild() {
    if (native_->world) native_->world->jointChanged(*this);
}

void Joint::setType(JointType type) {
    type_ = type;
    rebuild();
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembered separately because the reference alone cannot tell a destroyed body from none,
    // and only the latter means held to the world.
    hasConnectedBody_ = body != nullptr;
    rebuild();
}

void Joint::setAnchor(const glm::vec3& anchor) {
    if (!finite(anchor)) {
        Debug::warning(str("Joint anchor on \"", name(), "\" is not a number; ignored"));
        return;
    }
    anchor_ = anchor;
    rebuild();
}

void Joint::setAxis(const glm::vec3& axis) {
    // Only the direction matters: (0, 0, 2) is stored as given and normalised when the frame is
    // built.
    if (!finite(axis) || glm::length(axis) < 1e-6f) {
        Debug::warning(str("Joint axis on \"", name(), "\" has no direction; ignored"));
        return;
    }
    axis_ = axis;
    rebuild();
}

void Joint::setLimits(float lowerDegrees, float upperDegrees) {
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) {
        Debug::warning(str("Joint limits on \"", name(), "\" are not numbers; ignored"));
        return;
    }
    // Stored unclamped and in either order; makeConstraint clamps to 180 degrees each way and
    // skips the limit when lower exceeds upper.
    lowerLimit_ = lowerDegrees;
    upperLimit_ = upperDegrees;
    rebuild();
}

void Joint::setSwingLimits(float swing1Degrees, float swing2Degrees) {
    if (!std::isfinite(swing1Degrees) || !std::isfinite(swing2Degrees)) {
        Debug::warning(str("Joint swing limits on \"", name(), "\" are not numbers; ignored"));
        return;
    }
    swing1_ = std::abs(swing1Degrees);
    swing2_ = std::abs(swing2Degrees);
    rebuild();
}

void Joint::setTwistLimit(float degrees) {
    if (!std::isfinite(degrees)) {
        Debug::warning(str("Joint twist limit on \"", name(), "\" is not a number; ignored"));
        return;
    }
    twist_ = std::abs(degrees);
    rebuild();
}

void Joint::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    rebuild();
}

bool Joint::isFormed() const {
    // False between a setter call and the next refresh. A constraint kept out of the solver
    // because neither body can move still counts.
    return native_->constraint != nullptr;
}

}  // namespace engine
