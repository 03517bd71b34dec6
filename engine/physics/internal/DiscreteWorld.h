#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's dynamics world, skipping work the physics world knows to be wasted: bounds that are still fresh,
// and the motion of sleeping bodies.
class DiscreteWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bounds of every awake object, taken after a step for the trigger pass. Until the next step's collision
    // pass only the bodies placed without refreshing theirs need it again.
    void refreshAllBounds() {
        btCollisionWorld::updateAabbs();
        boundsFresh_ = true;
        stale_.clear();
    }
    void markStale(btCollisionObject& object) { stale_.push_back(&object); }
    void forgetFreshBounds() { boundsFresh_ = false; }

protected:
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    std::vector<btCollisionObject*> stale_;
    bool boundsFresh_ = false;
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
    }
};

inline DiscreteWorld& discreteWorld(btDiscreteDynamicsWorld& world) {
    return static_cast<DiscreteWorld&>(world);
}

}  // namespace engine
