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

// Only rigid bodies can be awake: the colliders' own objects are static and kept asleep, and Bullet's pass
// visits every object to skip them. This one visits the bodies alone, in the world's order, so that new pairs
// are found in the same order as Bullet's pass would find them.
void DiscreteWorld::updateBodyAabbs() {
    if (!bodiesKnown_) {
        bodies_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            if (m_collisionObjects[i]->getInternalType() == btCollisionObject::CO_RIGID_BODY)
                bodies_.push_back(i);
        }
        bodiesKnown_ = true;
    }
    for (const int i : bodies_) {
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

}  // namespace engine
