#include "engine/physics/internal/DiscreteWorld.h"

namespace engine {

DiscreteWorld::DiscreteWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    bodies_.reserve(256);
    m_predictiveManifolds.reserve(64);
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
}

void DiscreteWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    forgetObjects();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DiscreteWorld::removeCollisionObject(btCollisionObject* object) {
    forgetObjects();
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DiscreteWorld::addRigidBody(btRigidBody* body) {
    forgetObjects();
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DiscreteWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    forgetObjects();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DiscreteWorld::removeRigidBody(btRigidBody* body) {
    forgetObjects();
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

namespace {

int manifoldIsland(const btPersistentManifold* manifold) {
    const int tag = manifold->getBody0()->getIslandTag();
    return tag >= 0 ? tag : manifold->getBody1()->getIslandTag();
}

int constraintIsland(const btTypedConstraint* constraint) {
    const int tag = constraint->getRigidBodyA().getIslandTag();
    return tag >= 0 ? tag : constraint->getRigidBodyB().getIslandTag();
}

// Bullet's orders for both lists: its quick sort on these keys, so that equal keys end up as they do there.
struct ByManifoldIsland {
    bool operator()(const btPersistentManifold* a, const btPersistentManifold* b) const {
        return manifoldIsland(a) < manifoldIsland(b);
    }
};

struct ByConstraintIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
        return constraintIsland(a) < constraintIsland(b);
    }
};

constexpr unsigned char kIslandExists = 1;
constexpr unsigned char kIslandAwake = 2;   // a member is active or never deactivates
constexpr unsigned char kIslandSolved = 4;  // a member is active once the wake-ups are done

}  // namespace

MovingObjectIslands::MovingObjectIslands() {
    moving_.reserve(256);
    islandFlags_.reserve(256);
    awake_.reserve(256);
    manifolds_.reserve(512);
    islandBodies_.reserve(256);
    batchBodies_.reserve(256);
    batchManifolds_.reserve(512);
    batchConstraints_.reserve(256);
}

// Bullet gives each object that is neither static nor kinematic the next union-find slot, and clears every
// object's solver link and hit fraction. A static object keeps what the last full pass gave it: nothing but
// this pass and the next one writes those marks on it.
void MovingObjectIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    if (!known_) {
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        moving_.clear();
        for (int i = 0; i < objects.size(); ++i) {
            if (!objects[i]->isStaticObject()) moving_.push_back(i);
        }
        known_ = true;
        storeAll_ = true;
        return;
    }
    int index = 0;
    for (const int i : moving_) {
        btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
        object->setCompanionId(-1);
        object->setHitFraction(btScalar(1.0));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void MovingObjectIslands::storeIslandActivationState(btCollisionWorld* world) {
    if (storeAll_) {
        btSimulationIslandManager::storeIslandActivationState(world);
        storeAll_ = false;
        return;
    }
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (const int i : moving_) {
        btCollisionObject* object = objects[i];
        if (!object->isStaticOrKinematicObject()) {
            object->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = i;
            object->setCompanionId(-1);
            ++index;
        } else {
            object->setIslandTag(-1);
            object->setCompanionId(-2);
        }
    }
}

void MovingObjectIslands::solveIslands(btCollisionWorld& world, btDispatcher& dispatcher,
                                       btConstraintSolver& solver, btTypedConstraint** constraints,
                                       int numConstraints, btContactSolverInfo& info,
                                       btIDebugDraw* debugDraw) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Every island is named by its union-find root, an element's index, which its members carry as their
    // mark.
    islandFlags_.assign(static_cast<size_t>(getUnionFind().getNumElements()), 0);
    for (const int i : moving_) {
        const btCollisionObject* object = objects[i];
        if (object->isStaticOrKinematicObject()) continue;
        unsigned char& flags = islandFlags_[static_cast<size_t>(object->getIslandTag())];
        flags |= kIslandExists;
        const int state = object->getActivationState();
        if (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION) flags |= kIslandAwake;
    }
    // The members of awake islands, in the world's order: the only objects the rest of the pass needs, unless
    // a kinematic object wakes a body of a sleeping island.
    awake_.clear();
    for (const int i : moving_) {
        btCollisionObject* object = objects[i];
        if (object->isStaticOrKinematicObject()) continue;
        const bool awake = islandFlags_[static_cast<size_t>(object->getIslandTag())] & kIslandAwake;
        const int state = object->getActivationState();
        if (!awake) {
            if (state != ISLAND_SLEEPING) object->setActivationState(ISLAND_SLEEPING);
            continue;
        }
        if (state == ISLAND_SLEEPING) {
            object->setActivationState(WANTS_DEACTIVATION);
            object->setDeactivationTime(0.0f);
        }
        awake_.push_back(object);
    }

    manifolds_.resize(0);
    bool wokeSleeper = false;
    const auto wake = [&](const btCollisionObject* object) {
        object->activate();
        if (object->isStaticOrKinematicObject()) return;
        wokeSleeper |= !(islandFlags_[static_cast<size_t>(object->getIslandTag())] & kIslandAwake);
    };
    const int numManifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < numManifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING)
            continue;
        // Kinematic objects join no island but wake what they touch.
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse())
            wake(b);
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse())
            wake(a);
        if (dispatcher.needsResponse(a, b)) manifolds_.push_back(manifold);
    }
    manifolds_.quickSort(ByManifoldIsland());

    if (wokeSleeper) {
        for (const int i : moving_) markSolved(*objects[i]);
    } else {
        for (btCollisionObject* object : awake_) markSolved(*object);
    }
    batchBodies_.resize(0);
    batchManifolds_.resize(0);
    batchConstraints_.resize(0);
    // Islands in rising order, each with the run of sorted contacts that carries its name.
    const int count = manifolds_.size();
    int start = 0;
    for (int island = 0; island < static_cast<int>(islandFlags_.size()); ++island) {
        const unsigned char flags = islandFlags_[static_cast<size_t>(island)];
        if (!(flags & kIslandExists)) continue;
        int end = start;
        if (start < count && manifoldIsland(manifolds_[start]) == island) {
            end = start + 1;
            while (end < count && manifoldIsland(manifolds_[end]) == island) ++end;
        }
        if (flags & kIslandSolved) {
            solveIsland(island, end > start ? &manifolds_[start] : nullptr, end - start, solver, constraints,
                        numConstraints, info, debugDraw, dispatcher, objects);
        }
        start = end;
    }
    flush(solver, info, debugDraw, dispatcher);
}

void MovingObjectIslands::markSolved(const btCollisionObject& object) {
    if (object.isStaticOrKinematicObject() || !object.isActive()) return;
    islandFlags_[static_cast<size_t>(object.getIslandTag())] |= kIslandSolved;
}

void MovingObjectIslands::solveIsland(int island, btPersistentManifold** manifolds, int numManifolds,
                                      btConstraintSolver& solver, btTypedConstraint** constraints,
                                      int numConstraints, btContactSolverInfo& info, btIDebugDraw* debugDraw,
                                      btDispatcher& dispatcher, btCollisionObjectArray& objects) {
    islandBodies_.resize(0);
    if (islandFlags_[static_cast<size_t>(island)] & kIslandAwake) {
        for (btCollisionObject* object : awake_) {
            if (object->getIslandTag() == island) islandBodies_.push_back(object);
        }
    } else {
        for (const int i : moving_) {
            btCollisionObject* object = objects[i];
            if (!object->isStaticOrKinematicObject() && object->getIslandTag() == island)
                islandBodies_.push_back(object);
        }
    }
    int first = 0;
    while (first < numConstraints && constraintIsland(constraints[first]) != island) ++first;
    int joints = 0;
    for (int c = first; c < numConstraints; ++c) joints += constraintIsland(constraints[c]) == island;
    btTypedConstraint** islandConstraints = first < numConstraints ? &constraints[first] : nullptr;
    if (info.m_minimumSolverBatchSize <= 1) {
        solver.solveGroup(&islandBodies_[0], islandBodies_.size(), manifolds, numManifolds, islandConstraints,
                          joints, info, debugDraw, &dispatcher);
        return;
    }
    for (int i = 0; i < islandBodies_.size(); ++i) batchBodies_.push_back(islandBodies_[i]);
    for (int i = 0; i < numManifolds; ++i) batchManifolds_.push_back(manifolds[i]);
    for (int i = 0; i < joints; ++i) batchConstraints_.push_back(islandConstraints[i]);
    if (batchConstraints_.size() + batchManifolds_.size() > info.m_minimumSolverBatchSize)
        flush(solver, info, debugDraw, dispatcher);
}

void MovingObjectIslands::flush(btConstraintSolver& solver, btContactSolverInfo& info,
                                btIDebugDraw* debugDraw, btDispatcher& dispatcher) {
    solver.solveGroup(batchBodies_.size() ? &batchBodies_[0] : nullptr, batchBodies_.size(),
                      batchManifolds_.size() ? &batchManifolds_[0] : nullptr, batchManifolds_.size(),
                      batchConstraints_.size() ? &batchConstraints_[0] : nullptr, batchConstraints_.size(),
                      info, debugDraw, &dispatcher);
    batchBodies_.resize(0);
    batchManifolds_.resize(0);
    batchConstraints_.resize(0);
}

void DiscreteWorld::solveConstraints(btContactSolverInfo& info) {
    if (!islands_.getSplitIslands() || getDispatchInfo().m_deterministicOverlappingPairs) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByConstraintIsland());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    islands_.solveIslands(*this, *m_dispatcher1, *m_constraintSolver,
                          m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr,
                          m_sortedConstraints.size(), info, getDebugDrawer());
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

// Only rigid bodies can be awake: the colliders' own objects are static and kept asleep, and Bullet's pass
// visits every object to skip them. This one visits the bodies alone, in the world's order, so that new pairs
// are found in the same order as Bullet's pass would find them.
const std::vector<int>& DiscreteWorld::bodyIndices() {
    if (!bodiesKnown_) {
        bodies_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            if (m_collisionObjects[i]->getInternalType() == btCollisionObject::CO_RIGID_BODY)
                bodies_.push_back(i);
        }
        bodiesKnown_ = true;
    }
    return bodies_;
}

void DiscreteWorld::updateBodyAabbs() {
    for (const int i : bodyIndices()) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isActive() && object->getBroadphaseHandle()) updateSingleAabb(object);
    }
}

void DiscreteWorld::updateAabbs() {
    if (!boundsFresh_) {
        updateBodyAabbs();
    } else {
        for (btCollisionObject* object : stale_) {
            if (object->getBroadphaseHandle() && object->isActive()) updateSingleAabb(object);
        }
    }
    boundsFresh_ = false;
    stale_.clear();
}

// Bullet predicts the motion of every dynamic body each step, asleep or not. A sleeping body has no velocity
// and the step neither moves it nor reads the prediction, so we predict only for the bodies that can move.
void DiscreteWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

// Bullet empties its list of predictive contacts with clear(), which frees it: every step with a fast body's
// swept contact in it would then allocate the list again. The same release, keeping the list's room.
void DiscreteWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resize(0);
    // Bullet predicts each awake body's motion here again, as predictUnconstraintMotion just did into its
    // interpolation transform, and sweeps the bodies that move past their swept-test threshold. Only those
    // are handed to it; the others get no more than their hit fraction reset.
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!continuous || !body->isActive() || body->isStaticOrKinematicObject()) continue;
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        if (threshold == 0.0f) continue;
        const btScalar motion =
            (body->getInterpolationWorldTransform().getOrigin() - body->getWorldTransform().getOrigin())
                .length2();
        if (threshold < motion) createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
    }
}

// Bullet's implicit gyroscopic term of a body that does not spin is a Newton step from nothing: it comes
// out as nothing, at the cost of a quaternion round trip and a 3x3 solve. Most awake bodies are characters
// and walking props that cannot turn, so the term is left out for bodies whose spin is exactly zero.
void ReservedSolver::convertBodies(btCollisionObject** bodies, int numBodies,
                                   const btContactSolverInfo& info) {
    turning_.clear();
    for (int i = 0; i < numBodies; ++i) {
        btRigidBody* body = btRigidBody::upcast(bodies[i]);
        if (!body || !(body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)) continue;
        const btVector3& spin = body->getAngularVelocity();
        if (spin.x() != 0.0f || spin.y() != 0.0f || spin.z() != 0.0f) continue;
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        turning_.push_back(body);
    }
    btSequentialImpulseConstraintSolver::convertBodies(bodies, numBodies, info);
    for (btRigidBody* body : turning_)
        body->setFlags(body->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

// Bullet looks for moving kinematic bodies among all objects, most of them colliders; the rigid bodies alone,
// in the same order, hold them all.
void DiscreteWorld::saveKinematicState(btScalar timeStep) {
    for (const int i : bodyIndices()) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

// Our bodies carry no motion states: Bullet's pass would call out for every awake body to find that out.
void DiscreteWorld::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
    }
}

// Bullet's sleep pass after a step. Most bodies are props asleep, for which its only outcome is their speeds
// held at zero: reached here at once, the zeros written only where a speed is not zero already.
void DiscreteWorld::updateActivationState(btScalar timeStep) {
    const bool canSleep = !gDisableDeactivation && gDeactivationTime != 0.0f;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (canSleep && body->getActivationState() == ISLAND_SLEEPING) {
            if (body->isStaticOrKinematicObject()) continue;
            if (!body->getAngularVelocity().isZero()) body->setAngularVelocity(btVector3(0, 0, 0));
            if (!body->getLinearVelocity().isZero()) body->setLinearVelocity(btVector3(0, 0, 0));
            continue;
        }
        body->updateDeactivation(timeStep);
        if (!body->wantsSleeping()) {
            if (body->getActivationState() != DISABLE_DEACTIVATION) body->setActivationState(ACTIVE_TAG);
        } else if (body->isStaticOrKinematicObject()) {
            body->setActivationState(ISLAND_SLEEPING);
        } else {
            if (body->getActivationState() == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
            if (body->getActivationState() == ISLAND_SLEEPING) {
                body->setAngularVelocity(btVector3(0, 0, 0));
                body->setLinearVelocity(btVector3(0, 0, 0));
            }
        }
    }
}

}  // namespace engine
