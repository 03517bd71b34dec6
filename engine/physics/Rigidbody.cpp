/*
 * Lets the engine drive one Bullet body through a component whose settings outlive its stay in a
 * world. The body exists from construction, so setters work before the component joins a scene's
 * physics world; enabling joins it and disabling takes it out. Most setters check their input,
 * store the value, pass it to Bullet and wake the body, because Bullet leaves a sleeping body
 * alone. Move targets are only recorded here, and the world applies them at its next step. Pose
 * reads choose between the simulated pose and a transform changed since the last sync.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

// Drag is a decay rate per second; Bullet wants the fraction of velocity lost per second.
float dampingOf(float drag) {
    // Bullet scales speed by (1 - damping)^dt, which this turns into e^(-drag * dt). A drag of
    // 0.05 gives a damping of about 0.0488, and a very large drag approaches 1.
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one, reading three adjacent bits from firstFlag up as
// X, Y and Z. With constraints 10 (X and Z) and firstFlag 2 the result is (0, 1, 0).
btVector3 freeAxes(uint32_t constraints, uint32_t firstFlag) {
    return {constraints & firstFlag ? 0.0f : 1.0f, constraints & (firstFlag << 1) ? 0.0f : 1.0f,
            constraints & (firstFlag << 2) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() : native_(std::make_unique<RigidbodyNative>()) {
    native_->body->setUserPointer(this);
    native_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
}

// Copies settings, not motion: the copy gets its own body, belongs to no world yet and has no
// pending move targets.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      detectCollisions_(other.detectCollisions_),
      native_(std::make_unique<RigidbodyNative>()) {
    native_->body->setUserPointer(this);
    native_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
    // constraints_ is left out of the initialisers on purpose: setConstraints returns early on an
    // equal value, and the new body's factors would then never be set.
    setConstraints(other.constraints_);
    applyMassProperties();
}

// The world lists bodies by raw pointer, so the body must leave before it dies. A world destroyed
// first has already set native_->world to null.
Rigidbody::~Rigidbody() {
    if (native_->world) native_->world->removeBody(*this, true);
}

void Rigidbody::onEnable() {
    gameObject().scene().module<PhysicsWorld>().impl().addBody(*this);
}

void Rigidbody::onDisable() {
    if (native_->world) native_->world->removeBody(*this);
}

void Rigidbody::wake() {
    if (native_->inSimulation && !isKinematic_) native_->body->activate(true);
}

void Rigidbody::applyMassProperties() {
    btRigidBody& body = *native_->body;
    if (isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        // Inertia grows in proportion to mass, so it is kept for a mass of 1 and scaled here: 0.4
        // on an axis becomes 2 at mass 5.
        body.setMassProps(mass_, toBt(native_->unitInertia * mass_));
    }
    body.setLinearFactor(freeAxes(constraints_, FreezePositionX));
    body.updateInertiaTensor();
}

void Rigidbody::setMass(float mass) {
    // Zero must not get through, since Bullet takes a mass of zero to mean an immovable body.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Debug::warning(
            str("Rigidbody mass ", mass, " on \"", name(), "\" must be positive; keeping ", mass_));
        return;
    }
    mass_ = mass;
    applyMassProperties();
    wake();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // A target queued in one mode would otherwise be carried out in the other, as a sweep instead
    // of a jump or the reverse.
    native_->hasMovePosition = native_->hasMoveRotation = false;
    if (native_->world) {
        native_->world->bodyModeChanged(*this);
    } else {
        applyMassProperties();
    }
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (!native_->world) return;
    const glm::vec3 g = use && !isKinematic_ ? native_->world->gravity : glm::vec3(0.0f);
    native_->body->setGravity(toBt(g));
    wake();
}

void Rigidbody::setDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (native_->world) native_->world->bodyModeChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
    // The step may leave a body's speed owed rather than worked out, so it is settled before being
    // read.
    settleMotion(*native_);
    return toGlm(native_->body->getLinearVelocity());
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
    if (!finite(velocity)) {
        Debug::warning(str("Rigidbody velocity on \"", name(), "\" is not a number; ignored"));
        return;
    }
    settleMotion(*native_);
    // Setting a velocity bypasses Bullet's axis factors, so frozen axes are zeroed by hand: (3, 2,
    // 1) with Y frozen becomes (3, 0, 1).
    native_->body->setLinearVelocity(toBt(velocity) * native_->body->getLinearFactor());
    wake();
}

glm::vec3 Rigidbody::angularVelocity() const {
    settleMotion(*native_);
    return toGlm(native_->body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
    if (!finite(velocity)) {
        Debug::warning(str("Rigidbody angular velocity on \"", name(), "\" is not a number; ignored"));
        return;
    }
    settleMotion(*native_);
    native_->body->setAngularVelocity(toBt(velocity) * native_->body->getAngularFactor());
    wake();
}

void Rigidbody::setConstraints(uint32_t constraints) {
    if ((constraints & FreezeAll) == constraints_) return;
    // Read before wake(), which activates the body and resets its rest timer.
    const bool resting = native_->inSimulation && !isKinematic_ && atRest(*native_->body);
    constraints_ = constraints & FreezeAll;
    settleMotion(*native_);
    btRigidBody& body = *native_->body;
    const btVector3 linear = freeAxes(constraints_, FreezePositionX);
    const btVector3 angular = freeAxes(constraints_, FreezeRotationX);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    wake();
    // A body at rest stays at rest unless the freed axes set it moving, which one step shows; Bullet would
    // otherwise watch it lie still for two seconds first (every prop of a level, each time a stage starts).
    if (resting) body.setDeactivationTime(gDeactivationTime);
}

void Rigidbody::setDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Debug::warning(
            str("Rigidbody drag ", drag, " on \"", name(), "\" must be zero or more; keeping ", drag_));
        return;
    }
    drag_ = drag;
    // Bullet takes both dampings in one call, so the unchanged one is passed again. Nothing is
    // woken, as drag only acts on a moving body.
    native_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
}

void Rigidbody::setAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Debug::warning(str("Rigidbody angular drag ", drag, " on \"", name(),
                           "\" must be zero or more; keeping ", angularDrag_));
        return;
    }
    angularDrag_ = drag;
    native_->body->setDamping(dampingOf(drag_), dampingOf(angularDrag_));
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!finite(force)) {
        Debug::warning(str("Force on \"", name(), "\" is not a number; ignored"));
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = *native_->body;
    // For a body of mass 2, a value of 10 over a 0.02 s step adds 0.1 to the speed as Force, 0.2
    // as Acceleration, 5 as Impulse and 10 as VelocityChange, before drag. The last two change the
    // velocity at once.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(toBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + toBt(force) * body.getLinearFactor());
            break;
    }
    wake();
}

void Rigidbody::addRelativeForce(const glm::vec3& force, ForceMode mode) {
    // Turns the force from the body's axes into world axes, using the transform's rotation if that
    // is newer than the simulated one.
    addForce(rotation() * force, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!finite(torque)) {
        Debug::warning(str("Torque on \"", name(), "\" is not a number; ignored"));
        return;
    }
    if (isKinematic_) return;
    btRigidBody& body = *native_->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration: {
            // Angular acceleration times the inertia, taken in the body's own axes.
            const glm::quat r = rotation();
            // Inertia is one number per axis only in the body's own frame, hence the turn there
            // and back. Unrotated, with unit inertia (1, 2, 3) and mass 2, an acceleration of (0,
            // 1, 0) needs a torque of (0, 4, 0).
            const glm::vec3 local = glm::inverse(r) * torque;
            body.applyTorque(toBt(r * (local * native_->unitInertia * mass_)));
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + toBt(torque) * body.getAngularFactor());
            break;
    }
    wake();
}

void Rigidbody::movePosition(const glm::vec3& position) {
    if (!finite(position)) {
        Debug::warning(str("Move target of \"", name(), "\" is not a number; ignored"));
        return;
    }
    if (!native_->world) {
        transform().setPosition(position);
        return;
    }
    // A second call before the step replaces the first target. The target is the object's origin;
    // the world adds the centre of mass offset when it places the body.
    native_->movePosition = position;
    native_->hasMovePosition = true;
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    // This is the squared length, so anything shorter than 1e-6 is refused. A quaternion of length
    // 2 passes and is normalised below.
    const float norm = glm::dot(rotation, rotation);
    if (!std::isfinite(norm) || norm < 1e-12f) {
        Debug::warning(str("Move rotation of \"", name(), "\" is not a rotation; ignored"));
        return;
    }
    if (!native_->world) {
        transform().setRotation(glm::normalize(rotation));
        return;
    }
    native_->moveRotation = glm::normalize(rotation);
    native_->hasMoveRotation = true;
}

// A transform moved by hand since the last step is newer than the simulated pose.
bool Rigidbody::transformIsNewer() const {
    // The comparison is exact and uses the world matrix, so a moved parent counts as well. Outside
    // a world the transform is the only pose kept up to date.
    return !native_->world || transform().localToWorldMatrix() != native_->syncedMatrix;
}

glm::vec3 Rigidbody::position() const {
    if (transformIsNewer()) return transform().position();
    const btTransform& pose = native_->body->getWorldTransform();
    // Bullet's origin is the centre of mass. With an offset of (0, 1, 0) and a quarter turn about
    // Z, the turned offset is (-1, 0, 0), so a Bullet origin of (5, 5, 5) gives (6, 5, 5).
    return toGlm(pose.getOrigin()) - toGlm(pose.getRotation()) * native_->centerOfMass;
}

glm::quat Rigidbody::rotation() const {
    if (transformIsNewer()) return transform().rotation();
    return toGlm(native_->body->getWorldTransform().getRotation());
}

void Rigidbody::sleep() {
    if (!native_->inSimulation || isKinematic_) return;
    btRigidBody& body = *native_->body;
    // Speeds and gathered forces are cleared so that the body does not resume its old motion when
    // something wakes it.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    wake();
}

bool Rigidbody::isSleeping() const {
    // Kinematic bodies and those outside the simulation report false, however still they are.
    return native_->inSimulation && !isKinematic_ && native_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
