#pragma once

// The pair tests the world puts in place of Bullet's own for its most common pairs, and the dispatcher that
// gives triggers no contacts.

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

std::unique_ptr<btCollisionDispatcher> makeDispatcher(btCollisionConfiguration* configuration);

// Box against box, touching within kTouchDistance. One for all worlds: it keeps no state.
btCollisionAlgorithmCreateFunc* touchingBoxBoxFunc();

// Capsule against box, or box against capsule as `general` is, which handles what is not a capsule lying on
// a box's top.
std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleOnBoxFunc(btCollisionAlgorithmCreateFunc* general);

}  // namespace engine
