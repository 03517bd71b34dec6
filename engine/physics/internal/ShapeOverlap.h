#pragma once

// Yes-or-no overlap of convex shapes, touching included, for the trigger pass and the overlap queries.

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

// The least squared distance between a segment and a box at the origin along the axes.
btScalar segmentBoxDistance2(const btVector3& from, const btVector3& to, const btVector3& half);
// segmentBoxDistance2(from, to, half) <= reach2, the same answer, mostly without the search.
bool segmentBoxWithin(const btVector3& from, const btVector3& to, const btVector3& half, btScalar reach2);

// A box whose axes are the world's: its bounds are the box itself.
inline bool alongWorldAxes(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    return std::abs(basis[0][0]) > 0.99999f && std::abs(basis[1][1]) > 0.99999f &&
           std::abs(basis[2][2]) > 0.99999f;
}

inline bool isAxisAlignedBox(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
           alongWorldAxes(object.getWorldTransform());
}

// The children of `other` that overlap the convex `probe`: -1 for a plain shape, else compound child indices.
struct Touches {
    static constexpr int kMax = 8;
    int index[kMax]{};
    int count = 0;
};

// `probeMin` and `probeMax` are the probe's bounds; `probeAxisAligned` whether it is a box along the world's
// axes.
void touchesBetween(const btCollisionObject& probe, const btVector3& probeMin, const btVector3& probeMax,
                    bool probeAxisAligned, const btCollisionObject& other, Touches& touches);

}  // namespace engine
