#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's island pass marks every object twice a step, though a static one (a level piece, a trigger) gets
// the same marks every time. Once it has marked them all, this one marks only the objects that can move, in
// the same order, until objects join or leave.
class MovingObjectIslands : public btSimulationIslandManager {
public:
    MovingObjectIslands();
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
    void forgetObjects() { known_ = false; }

    // What Bullet's island pass and its batching solver callback do with the islands marked this step: the
    // sleeping marks, the kinematic wake-ups, and each awake island's bodies, contacts and joints handed to
    // the solver in batches, in the same order and at the same batch ends. The islands are read from the
    // marks the objects carry instead of sorting the union-find elements, and only awake islands gather
    // bodies.
    void solveIslands(btCollisionWorld& world, btDispatcher& dispatcher, btConstraintSolver& solver,
                      btTypedConstraint** constraints, int numConstraints, btContactSolverInfo& info,
                      btIDebugDraw* debugDraw);

private:
    void solveIsland(int island, btPersistentManifold** manifolds, int numManifolds,
                     btConstraintSolver& solver, btTypedConstraint** constraints, int numConstraints,
                     btContactSolverInfo& info, btIDebugDraw* debugDraw, btDispatcher& dispatcher,
                     btCollisionObjectArray& objects);
    void markSolved(const btCollisionObject& object);
    void flush(btConstraintSolver& solver, btContactSolverInfo& info, btIDebugDraw* debugDraw,
               btDispatcher& dispatcher);

    std::vector<int> moving_;  // where the objects that are not static stand in the world's array
    bool known_ = false;
    bool storeAll_ = false;  // the step that marked every object stores for every object too
    std::vector<unsigned char> islandFlags_;
    std::vector<btCollisionObject*> awake_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
    btAlignedObjectArray<btCollisionObject*> islandBodies_;
    btAlignedObjectArray<btCollisionObject*> batchBodies_;
    btAlignedObjectArray<btPersistentManifold*> batchManifolds_;
    btAlignedObjectArray<btTypedConstraint*> batchConstraints_;
};

// Bullet's dynamics world, skipping work the physics world knows to be wasted: bounds that are still fresh,
// the motion of sleeping bodies, and the island marks of static objects.
class DiscreteWorld : public btDiscreteDynamicsWorld {
public:
    DiscreteWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    // Bounds of every awake object, taken after a step for the trigger pass. Until the next step's collision
    // pass only the bodies placed without refreshing theirs need it again.
    void refreshAllBounds() {
        updateBodyAabbs();
        boundsFresh_ = true;
        stale_.clear();
    }
    void markStale(btCollisionObject& object) { stale_.push_back(&object); }
    void forgetFreshBounds() { boundsFresh_ = false; }

    void solveConstraints(btContactSolverInfo& info) override;
    void synchronizeMotionStates() override;

protected:
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;

private:
    void updateBodyAabbs();
    const std::vector<int>& bodyIndices();
    void forgetObjects() {
        islands_.forgetObjects();
        bodiesKnown_ = false;
    }

    std::vector<btCollisionObject*> stale_;
    std::vector<int> bodies_;  // where the rigid bodies stand in the world's array, in its order
    bool bodiesKnown_ = false;
    bool boundsFresh_ = false;
    MovingObjectIslands islands_;
};

// Bullet's solver, with its per-step lists sized up front for a level's worth of props, characters and
// ragdolls: grown from nothing in every new world, they would reach the heap in the middle of a round, the
// first time a few more joints or contacts meet in one island than before.
class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    ReservedSolver() {
        m_tmpSolverBodyPool.reserve(256);
        m_tmpSolverContactConstraintPool.reserve(1024);
        m_tmpSolverNonContactConstraintPool.reserve(1024);
        m_tmpSolverContactFrictionConstraintPool.reserve(2048);
        m_orderTmpConstraintPool.reserve(1024);
        m_orderNonContactConstraintPool.reserve(1024);
        m_orderFrictionConstraintPool.reserve(2048);
        m_tmpConstraintSizesPool.reserve(512);
        turning_.reserve(256);
    }

protected:
    void convertBodies(btCollisionObject** bodies, int numBodies, const btContactSolverInfo& info) override;

private:
    std::vector<btRigidBody*> turning_;  // bodies whose gyroscopic term is left out for this step only
};

inline DiscreteWorld& discreteWorld(btDiscreteDynamicsWorld& world) {
    return static_cast<DiscreteWorld&>(world);
}

}  // namespace engine
