#include "engine/physics/internal/DiscreteWorld.h"

namespace engine {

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
