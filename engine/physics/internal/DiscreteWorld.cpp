#include "engine/physics/internal/DiscreteWorld.h"

namespace engine {

DiscreteWorld::DiscreteWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
}

void DiscreteWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    islands_.forgetObjects();
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void DiscreteWorld::removeCollisionObject(btCollisionObject* object) {
    islands_.forgetObjects();
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DiscreteWorld::addRigidBody(btRigidBody* body) {
    islands_.forgetObjects();
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DiscreteWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    islands_.forgetObjects();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DiscreteWorld::removeRigidBody(btRigidBody* body) {
    islands_.forgetObjects();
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

void DiscreteWorld::updateAabbs() {
    if (!boundsFresh_) {
        btCollisionWorld::updateAabbs();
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

}  // namespace engine
