/*
 * The public face of the physics world: calls go on to the PhysicsWorldImpl it owns, which holds
 * the state and does the work. Added here are only the profiler scope around a step and the check
 * on gravity.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/Profiler.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

// Defined here because destroying impl_ needs the complete PhysicsWorldImpl.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    Profiler::Scope profile(ProfileCategory::Physics);
    impl_->step(dt);
}

void PhysicsWorld::beginUnload() {
    impl_->unloading = true;
}

int PhysicsWorld::bodyCount() const {
    return impl_->bodyCount();
}

int PhysicsWorld::awakeBodyCount() const {
    return impl_->awakeBodyCount();
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // Stopped here, a NaN or infinite gravity never reaches the simulation.
    if (!finite(gravity)) {
        Debug::warning("Gravity is not a number; keeping the old one");
        return;
    }
    impl_->setGravity(gravity);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->setLayerIgnored(layerA, layerB, ignore);
}

bool PhysicsWorld::isLayerCollisionIgnored(int layerA, int layerB) const {
    return impl_->layersIgnored(layerA, layerB);
}

void PhysicsWorld::syncTransforms() {
    impl_->syncTransforms();
}

}  // namespace engine
