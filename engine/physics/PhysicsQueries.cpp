// Raycasts and overlap tests against the colliders of the world.

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternal.h"
#include "engine/physics/internal/ShapeOverlap.h"

namespace engine {

namespace {

// The layer is read from the game object at query time, not from the copy in the collider's native
// data.
bool accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore && collider.isTrigger()) return false;
    return mask.contains(collider.gameObject().layer());
}

// Keeps the closest hit the query accepts. Filtering happens twice: wants() spares whole objects
// the shape test, then addSingleResult() judges the one collider that was hit, since a body's
// shape may mix layers.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl* world;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const PhysicsWorldImpl* w, LayerMask m, QueryTriggerInteraction t)
        : world(w), mask(m), triggers(t) {}

    // Replaces Bullet's own test of group and mask bits, so collision groups have no say in what a
    // ray can hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return wants(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    bool wants(const btCollisionObject* object) const {
        if (object->getUserIndex() == kKindCollider) {
            return accepts(*static_cast<const Collider*>(object->getUserPointer()), mask, triggers);
        }
        if (object->getUserIndex() != kKindBody) return false;
        // Only bodies with a collider the ray may hit are worth the shape test.
        for (const Collider* collider : world->bodyColliders(*object)) {
            // Null entries are colliders that left the body since its last rebuild.
            if (collider && accepts(*collider, mask, triggers)) return true;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet reports the child's index in m_triangleIndex; without shape
        // info there is no child to name, hence -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = world->colliderOf(result.m_collisionObject, child);
        if (!hit || !accepts(*hit, mask, triggers) || result.m_hitFraction >= m_closestHitFraction) {
            // Returning the old fraction leaves the ray at its current length, so a refused
            // collider does not hide one behind it.
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hit;
        // Bullet may hand over the normal in the object's frame; rotating it by the object's basis
        // brings it into the world.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return impl_->raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                LayerMask mask, QueryTriggerInteraction triggers) {
    // Cleared before the checks, so a refused call leaves no results of an earlier query behind.
    results.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        Debug::warning("Sphere overlap with a value that is not a number; it finds nothing");
        return 0;
    }
    // A negative radius counts as its absolute value and a tiny one is raised: -2 becomes 2, and 0
    // becomes 0.0001, which is nearly a point test.
    btSphereShape shape(std::max(std::abs(radius), 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    return impl_->overlap(probe, results, mask, triggers);
}

int PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::quat& orientation, std::vector<Collider*>& results, LayerMask mask,
                             QueryTriggerInteraction triggers) {
    results.clear();
    const glm::vec4 q(orientation.x, orientation.y, orientation.z, orientation.w);
    // The dot product is the quaternion's squared length: not finite if a component is not, and
    // below 1e-12 (a length under 1e-6) too short to normalise.
    if (!finite(center) || !finite(halfExtents) || !std::isfinite(glm::dot(q, q)) ||
        glm::dot(q, q) < 1e-12f) {
        Debug::warning("Box overlap with a value that is not a number; it finds nothing");
        return 0;
    }
    // Each axis is treated on its own, so a flat box of half extents (1, 0, 1) is tested as (1,
    // 0.0001, 1).
    btBoxShape shape(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(toBt(glm::normalize(orientation)), toBt(center)));
    return impl_->overlap(probe, results, mask, triggers);
}

bool PhysicsWorldImpl::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    // Reset first, so that every return of false leaves an empty hit.
    hit = RaycastHit{};
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        Debug::warning("Raycast with a coordinate that is not a number; it hits nothing");
        return false;
    }
    const float length = glm::length(direction);
    // Written as a negation, the distance test turns away zero and negative lengths alike;
    // infinity passes and is replaced by a finite reach below.
    if (length < 1e-6f || !(maxDistance > 0.0f) || bodyCount() == 0) return false;
    const glm::vec3 unit = direction / length;
    const float reach = std::isinf(maxDistance) ? reachAcrossWorld(origin) : maxDistance;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    RayCallback callback(this, mask, triggers);
    world->rayTest(from, to, callback);
    // These bodies are tested one by one after the world's own ray test. Both passes share the
    // callback, so the closest hit wins whichever pass finds it.
    if (!queryBodies.empty()) {
        const btTransform fromPose(btQuaternion::getIdentity(), from);
        const btTransform toPose(btQuaternion::getIdentity(), to);
        for (Rigidbody* body : queryBodies) {
            btRigidBody& b = *body->native_->body;
            // rayTestSingle does not ask needsCollision(), so the filter is applied by hand.
            if (!callback.wants(&b)) continue;
            btVector3 aabbMin;
            btVector3 aabbMax;
            b.getCollisionShape()->getAabb(b.getWorldTransform(), aabbMin, aabbMax);
            // A copy, because btRayAabb reads it as the farthest fraction of interest and
            // overwrites it with the entry point. Boxes entered beyond the closest hit so far are
            // skipped.
            btScalar fraction = callback.m_closestHitFraction;
            btVector3 normal;
            if (!btRayAabb(from, to, aabbMin, aabbMax, fraction, normal)) continue;
            btCollisionWorld::rayTestSingle(fromPose, toPose, &b, b.getCollisionShape(),
                                            b.getWorldTransform(), callback);
        }
    }
    if (!callback.collider) return false;
    hit.collider = callback.collider;
    hit.rigidbody = callback.collider->native_->owner;
    // The fraction runs along a segment of length reach: 0.25 of a 10 metre ray is 2.5 metres,
    // whatever the length of the direction passed in.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.normal));
    return true;
}

// Far enough to leave the world; a huge length would cost the hit point its precision.
float PhysicsWorldImpl::reachAcrossWorld(const glm::vec3& origin) const {
    btVector3 worldMin;
    btVector3 worldMax;
    broadphase->getBroadphaseAabb(worldMin, worldMax);
    // Takes the farther bound on each axis. With bounds of -10 to 10 and an origin of (20, 0, 0)
    // that is (30, 10, 10), about 33.2 long, so the reach is about 34.2.
    const glm::vec3 far = glm::max(glm::abs(toGlm(worldMin) - origin), glm::abs(toGlm(worldMax) - origin));
    return glm::length(far) + 1.0f;
}

// Calls fn on every object whose leaf in the broadphase trees overlaps the box. These are
// candidates only: neither exact shapes nor collision groups are looked at, so the caller must
// test further.
template <typename Fn>
void PhysicsWorldImpl::forEachCandidate(const btVector3& aabbMin, const btVector3& aabbMax, Fn&& fn) {
    struct Collector : btDbvt::ICollide {
        Fn* fn;
        explicit Collector(Fn* f) : fn(f) {}
        void Process(const btDbvtNode* leaf) override {
            (*fn)(static_cast<const btCollisionObject*>(
                static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
        }
    };
    Collector collector(&fn);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : broadphase->m_sets) {
        // The stack is a member, so its memory is reused between walks. fn must therefore not
        // start another walk, which would empty the stack under this one.
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, stack, collector);
    }
}

// Finds candidates by bounding box, tests each against the probe's shape, then filters and
// collects the colliders touched.
int PhysicsWorldImpl::overlap(btCollisionObject& probe, std::vector<Collider*>& results, LayerMask mask,
                              QueryTriggerInteraction triggers) {
    results.clear();
    btVector3 aabbMin;
    btVector3 aabbMax;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), aabbMin, aabbMax);
    const bool axisAligned = isAxisAlignedBox(probe);
    auto visit = [&](const btCollisionObject* other) {
        if (other->getUserIndex() == kKindCollider) {
            // An object with a single collider can be refused before the costly shape test; a body
            // is filtered child by child afterwards.
            if (!accepts(*static_cast<const Collider*>(other->getUserPointer()), mask, triggers)) return;
        } else if (other->getUserIndex() != kKindBody) {
            return;
        }
        Touches touches;
        touchesBetween(probe, aabbMin, aabbMax, axisAligned, *other, touches);
        for (int i = 0; i < touches.count; ++i) {
            Collider* hit = colliderOf(other, touches.index[i]);
            if (!hit || !accepts(*hit, mask, triggers)) continue;
            // A linear search keeps each collider once without a second container; its cost grows
            // with the number of results.
            if (std::find(results.begin(), results.end(), hit) == results.end()) results.push_back(hit);
        }
    };
    forEachCandidate(aabbMin, aabbMax, [&](const btCollisionObject* other) { visit(other); });
    for (Rigidbody* body : queryBodies) {
        const btRigidBody& b = *body->native_->body;
        btVector3 bodyMin;
        btVector3 bodyMax;
        b.getCollisionShape()->getAabb(b.getWorldTransform(), bodyMin, bodyMax);
        // These bodies do not come from the tree walk, so their boxes are compared here before the
        // shape test.
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, bodyMin, bodyMax)) visit(&b);
    }
    return static_cast<int>(results.size());
}

}  // namespace engine
