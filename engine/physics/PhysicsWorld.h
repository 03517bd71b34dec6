#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Rigidbody* rigidbody = nullptr;
};

// The physics state of one scene: scene.module<PhysicsWorld>(). Colliders, rigidbodies and joints join the
// world of their object's scene while they are active and enabled.
class PhysicsWorld : public SceneModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One simulation step of exactly dt, then the trigger and collision callbacks.
    void fixedStep(float dt) override;
    // From here on objects leave without trigger exits: nothing should be called back while a scene goes.
    void beginUnload() override;

    // Collision objects in the simulation: static colliders, triggers and bodies.
    int bodyCount() const;
    // Bodies Bullet moves in the next step, kinematic ones included; the rest sleep.
    int awakeBodyCount() const;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& gravity);

    // Solid contacts and triggers between the two layers are skipped; queries are not affected.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool isLayerCollisionIgnored(int layerA, int layerB) const;

    // Pushes transforms moved by hand into the simulation now rather than at the next step.
    void syncTransforms();

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::everything(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    int overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                      LayerMask mask = LayerMask::everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                   std::vector<Collider*>& results, LayerMask mask = LayerMask::everything(),
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    PhysicsWorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
