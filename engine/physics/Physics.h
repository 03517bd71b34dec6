#pragma once

#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Queries and settings of the active scene's physics world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider the ray meets; an infinite distance reaches across the whole world.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // These fill `results` (cleared first, each collider once) and return the count; they allocate only
    // when `results` has to grow.
    static int overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = LayerMask::everything(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                          std::vector<Collider*>& results, LayerMask mask = LayerMask::everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static glm::vec3 gravity();  // (0, -9.81, 0) in a fresh world
    static void setGravity(const glm::vec3& gravity);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static void syncTransforms();

    static PhysicsWorld& world();
};

}  // namespace engine
