// The contact pass: which solid colliders touch after a step, and the collision enters that makes.

#include <algorithm>

#include "engine/physics/internal/PhysicsConstants.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

// Bullet leaves the contacts between still objects as they were: so do we. Those stay in key order, and only
// the pairs of what moved are read from the manifolds, sorted and merged in.
void PhysicsWorldImpl::detectContacts() {
    contactScratch.clear();
    contactFresh.clear();
    if (!membershipChanged) {
        for (const Pair& p : contactPairs) {
            if (!movedThisStep(*p.a) && !movedThisStep(*p.b)) contactScratch.push_back(p);
        }
    }
    readMovedContacts();
    // The first point Bullet gave for a pair stands for it; stable_sort would allocate a buffer each step.
    std::sort(contactFresh.begin(), contactFresh.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    contactFresh.erase(std::unique(contactFresh.begin(), contactFresh.end(),
                                   [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                       contactFresh.end());
    reportNewContacts();
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    contactPairs.resize(contactScratch.size() + contactFresh.size());
    std::merge(contactScratch.begin(), contactScratch.end(), contactFresh.begin(), contactFresh.end(),
               contactPairs.begin(), byKey);
}

// The touching pairs of the manifolds of what moved, into contactFresh, the earlier collider of each first.
void PhysicsWorldImpl::readMovedContacts() {
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        if (!membershipChanged && !movedThisStep(*manifold->getBody0()) &&
            !movedThisStep(*manifold->getBody1())) {
            continue;
        }
        // Bullet keeps one manifold per pair of compound children, so its first touching point will do.
        const int points = manifold->getNumContacts();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > kTouchDistance) continue;
            Collider* a = colliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = colliderOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const glm::vec3 at = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            glm::vec3 normal = toGlm(point.m_normalWorldOnB);
            if (a->native_->id > b->native_->id) {
                std::swap(a, b);  // the earlier collider first, whatever Bullet's order
                normal = -normal;
            }
            contactFresh.push_back(Pair{pairKey(a->native_->id, b->native_->id), a, b, at, normal,
                                        static_cast<uint32_t>(contactFresh.size())});
            break;
        }
    }
}

// A collision enter for each fresh pair that did not touch last step, with the speeds from before the step.
void PhysicsWorldImpl::reportNewContacts() {
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    for (const Pair& p : contactFresh) {
        if (std::binary_search(contactPairs.begin(), contactPairs.end(), p, byKey)) continue;
        const Rigidbody* bodyA = p.a->native_->owner;
        const Rigidbody* bodyB = p.b->native_->owner;
        const glm::vec3 velocityA = bodyA ? bodyA->native_->stepVelocity : glm::vec3(0.0f);
        const glm::vec3 velocityB = bodyB ? bodyB->native_->stepVelocity : glm::vec3(0.0f);
        events.push_back(Event{kCollisionEnter, p.a, p.b, p.a->native_->id, p.b->native_->id, p.point,
                               p.normal, velocityB - velocityA});
    }
}

}  // namespace engine
