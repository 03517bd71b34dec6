/*
 * Static calls that pass straight to the PhysicsWorld module of the active scene. The world is
 * looked up again on each call and nothing is kept here, so after a change of active scene the
 * same call reaches another world, with its own gravity, ignored layer pairs and colliders. Checks
 * on arguments are left to the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

// The reference belongs to the scene active now; fetch it anew rather than hold it across a scene
// change.
PhysicsWorld& Physics::world() {
    return Engine::get().activeScene().module<PhysicsWorld>();
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    return world().raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    // The world's raycast needs somewhere to write its hit; this one is dropped.
    RaycastHit hit;
    return world().raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int Physics::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    return world().overlapSphere(center, radius, results, mask, triggers);
}

int Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                        std::vector<Collider*>& results, LayerMask mask, QueryTriggerInteraction triggers) {
    return world().overlapBox(center, halfExtents, orientation, results, mask, triggers);
}

glm::vec3 Physics::gravity() {
    return world().gravity();
}

void Physics::setGravity(const glm::vec3& gravity) {
    world().setGravity(gravity);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    world().ignoreLayerCollision(layerA, layerB, ignore);
}

void Physics::syncTransforms() {
    world().syncTransforms();
}

}  // namespace engine
