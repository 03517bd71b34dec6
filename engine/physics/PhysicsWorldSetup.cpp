// Making and unmaking a scene's Bullet world, and its gravity.

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/internal/ContactAlgorithms.h"
#include "engine/physics/internal/DiscreteWorld.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms (4.4 MB a world, all of it
// written when the pools are made); a level's busiest step keeps about 150 manifolds and 230 pairs. Past
// these sizes Bullet takes further ones from its allocator, which our block pool serves.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// Bullet's pair cache doubles its list and rebuilds its hash tables whenever a step finds more overlapping
// pairs than this world has held before: the first busy moment of a round would reach the heap in the middle
// of play. Pairs of stand-in proxies, added and taken out again before anything joins, grow it to room for
// kPairRoom pairs at once.
void growPairCache(btOverlappingPairCache& cache, btDispatcher& dispatcher) {
    constexpr int kPairRoom = 2048;
    constexpr int kProxies = 47;  // 1,081 pairs, past half the room, so the list doubles up to it
    static_assert(kProxies * (kProxies - 1) / 2 > kPairRoom / 2 &&
                  kProxies * (kProxies - 1) / 2 <= kPairRoom);
    std::array<btBroadphaseProxy, kProxies> proxies{};
    for (int i = 0; i < kProxies; ++i) {
        proxies[static_cast<size_t>(i)].m_uniqueId = i + 1;
        proxies[static_cast<size_t>(i)].m_collisionFilterGroup = -1;
        proxies[static_cast<size_t>(i)].m_collisionFilterMask = -1;
    }
    for (size_t i = 0; i < proxies.size(); ++i) {
        for (size_t j = i + 1; j < proxies.size(); ++j) cache.addOverlappingPair(&proxies[i], &proxies[j]);
    }
    for (size_t i = 0; i < proxies.size(); ++i) {
        for (size_t j = i + 1; j < proxies.size(); ++j) {
            cache.removeOverlappingPair(&proxies[i], &proxies[j], &dispatcher);
        }
    }
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl()
    : configuration((ensurePhysicsPool(), std::make_unique<btDefaultCollisionConfiguration>(poolSizes()))),
      dispatcher(makeDispatcher(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<ReservedSolver>()),
      world(std::make_unique<DiscreteWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())) {
    world->setGravity(toBt(gravity));
    registerContactAlgorithms();
    // Household props on a flat floor settle well with fewer solver passes than Bullet's ten.
    world->getSolverInfo().m_numIterations = 6;
    // Static objects and triggers are moved by us, and we refresh their bounds when we do.
    world->setForceUpdateAllAabbs(false);
    // Walking characters leave their broadphase bounds every step; bounds stretched ahead of them by half
    // their size let them re-enter the tree and look for new pairs every few steps instead.
    broadphase->m_prediction = 0.5f;
    growPairCache(*broadphase->getOverlappingPairCache(), *dispatcher);
    filter.ignored = &ignoredLayers;
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    reserveScratch();
}

void PhysicsWorldImpl::registerContactAlgorithms() {
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, touchingBoxBoxFunc());
    // The dispatcher keeps pointers to these; the world owns them, since each wraps its own configuration's.
    capsuleOnBox = capsuleOnBoxFunc(
        configuration->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    boxUnderCapsule = capsuleOnBoxFunc(
        configuration->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE));
    dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleOnBox.get());
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                            boxUnderCapsule.get());
}

void PhysicsWorldImpl::reserveScratch() {
    colliders.reserve(256);
    ownObjects.reserve(256);
    triggers.reserve(64);
    bodies.reserve(128);
    triggerPairs.reserve(64);
    triggerScratch.reserve(64);
    contactPairs.reserve(256);
    contactScratch.reserve(256);
    contactFresh.reserve(256);
    events.reserve(128);
    stack.reserve(128);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Members whose objects moved to another scene (kept across loads) carry on in that scene's world.
    const std::vector<Ref<Component>> movers = membersMovedAway();
    releaseMembers();
    rejoin(movers);
}

std::vector<Ref<Component>> PhysicsWorldImpl::membersMovedAway() const {
    std::vector<Ref<Component>> movers;
    auto moved = [this](const Component& c) {
        return &c.gameObject().scene() != scene && !goingAway(c.gameObject());
    };
    for (Rigidbody* body : bodies) {
        if (moved(*body)) movers.emplace_back(body);
    }
    for (Collider* collider : colliders) {
        if (moved(*collider)) movers.emplace_back(collider);
    }
    for (Joint* joint : joints) {
        if (moved(*joint)) movers.emplace_back(joint);
    }
    return movers;
}

void PhysicsWorldImpl::releaseMembers() {
    for (Joint* joint : joints) {
        breakJoint(*joint);
        joint->native_->world = nullptr;
    }
    for (Collider* collider : colliders) {
        leaveSimulation(*collider);
        ColliderNative& n = *collider->native_;
        n.object.reset();
        n.shape.reset();
        ownObjectsKnown = false;
        n.world = nullptr;
        n.owner = nullptr;
    }
    for (Rigidbody* body : bodies) {
        leaveSimulation(*body);
        RigidbodyNative& n = *body->native_;
        n.body->setCollisionShape(&n.emptyShape);
        n.compound.reset();
        n.shapes.clear();
        n.colliders.clear();
        n.world = nullptr;
    }
}

void PhysicsWorldImpl::rejoin(const std::vector<Ref<Component>>& movers) {
    for (const Ref<Component>& mover : movers) {
        Component* c = mover.get();
        if (!c) continue;
        PhysicsWorldImpl& next = c->gameObject().scene().module<PhysicsWorld>().impl();
        if (auto* body = dynamic_cast<Rigidbody*>(c)) {
            next.addBody(*body);
        } else if (auto* collider = dynamic_cast<Collider*>(c)) {
            next.addCollider(*collider);
        } else if (auto* joint = dynamic_cast<Joint*>(c)) {
            next.addJoint(*joint);
        }
    }
}

void PhysicsWorldImpl::setGravity(const glm::vec3& g) {
    gravity = g;
    world->setGravity(toBt(g));
    for (Rigidbody* body : bodies) {
        if (body->useGravity_ && !body->isKinematic_) body->native_->body->setGravity(toBt(g));
        body->wake();
    }
}

}  // namespace engine
