#include "engine/physics/internal/ShapeOverlap.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {

namespace {

// Whether two boxes overlap, touching included: no separating axis among their faces' normals and the
// cross products of their edges.
bool boxesOverlap(const btVector3& halfA, const btTransform& ta, const btVector3& halfB,
                  const btTransform& tb) {
    const btMatrix3x3& basisA = ta.getBasis();
    const btMatrix3x3& basisB = tb.getBasis();
    // B's axes and centre seen from A.
    const btMatrix3x3 r = basisA.transposeTimes(basisB);
    const btVector3 t = basisA.transpose() * (tb.getOrigin() - ta.getOrigin());
    btMatrix3x3 absR;
    constexpr btScalar kParallel =
        1e-6f;  // keeps near-parallel edges from making a zero axis look separating
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::abs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const btScalar distance = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (distance > ra + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) return false;
        }
    }
    return true;
}

btScalar segmentPointDistance2(const btVector3& from, const btVector3& to, const btVector3& point) {
    const btVector3 d = to - from;
    const btScalar length2 = d.length2();
    const btScalar t = length2 > 0 ? btClamped((point - from).dot(d) / length2, btScalar(0), btScalar(1)) : 0;
    return (from + d * t).distance2(point);
}

btScalar pointBoxDistance2(const btVector3& point, const btVector3& half) {
    btVector3 nearest = point;
    nearest.setMax(-half);
    nearest.setMin(half);
    return point.distance2(nearest);
}

}  // namespace

// The least squared distance between a segment and a box at the origin along the axes. The distance to a
// convex set is convex along the segment, so a golden-section search finds its least value; it stops when
// the step is under a tenth of a millimetre.
btScalar segmentBoxDistance2(const btVector3& from, const btVector3& to, const btVector3& half) {
    const btVector3 d = to - from;
    const btScalar length = d.length();
    const auto at = [&](btScalar t) { return pointBoxDistance2(from + d * t, half); };
    constexpr btScalar kGolden = 0.6180339887f;
    btScalar lo = 0;
    btScalar hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo);
    btScalar x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1);
    btScalar f2 = at(x2);
    for (int i = 0; i < 64 && (hi - lo) * length > 1e-4f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = at(x2);
        }
    }
    return std::min({f1, f2, at(0), at(1)});
}

// An end that is near enough is among the points segmentBoxDistance2 takes the least of, and a segment whose
// bounds keep clear of the box by more than the reach cannot come nearer; the margin keeps rounding out of
// that.
bool segmentBoxWithin(const btVector3& from, const btVector3& to, const btVector3& half, btScalar reach2) {
    const btVector3 d = to - from;
    if (pointBoxDistance2(from + d * btScalar(0), half) <= reach2) return true;
    if (pointBoxDistance2(from + d * btScalar(1), half) <= reach2) return true;
    btScalar gap2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar gap =
            std::max({btScalar(0), std::min(from[i], to[i]) - half[i], -half[i] - std::max(from[i], to[i])});
        gap2 += gap * gap;
    }
    if (gap2 > reach2 * btScalar(1.001) + btScalar(1e-6)) return false;
    return segmentBoxDistance2(from, to, half) <= reach2;
}

namespace {

bool sphereBoxOverlap(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                      const btTransform& boxPose) {
    const btVector3 centre = boxPose.invXform(spherePose.getOrigin());
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest = centre;
    nearest.setMax(-half);
    nearest.setMin(half);
    return centre.distance2(nearest) <= sphere.getRadius() * sphere.getRadius();
}

// `other` is a sphere or a box.
bool capsuleOverlap(const btCapsuleShape& capsule, const btTransform& capsulePose, const btConvexShape& other,
                    const btTransform& otherPose) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 from = capsulePose(-axis);
    const btVector3 to = capsulePose(axis);
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = capsule.getRadius() + static_cast<const btSphereShape&>(other).getRadius();
        return segmentPointDistance2(from, to, otherPose.getOrigin()) <= reach * reach;
    }
    const btVector3 half = static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin();
    return segmentBoxWithin(otherPose.invXform(from), otherPose.invXform(to), half,
                            capsule.getRadius() * capsule.getRadius());
}

// As only yes or no is needed, GJK on the shapes' cores against their margins, without the penetration depth
// a contact test would work out.
bool gjkOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result)) return true;
    return result.distance <= a.getMargin() + b.getMargin();
}

// Whether two convex shapes overlap, touching included. Spheres against spheres and boxes, boxes against
// boxes and capsules against spheres and boxes are tested exactly; other pairs by GJK.
bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    const int typeA = a.getShapeType();
    const int typeB = b.getShapeType();
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = static_cast<const btSphereShape&>(a).getRadius() +
                               static_cast<const btSphereShape&>(b).getRadius();
        return ta.getOrigin().distance2(tb.getOrigin()) <= reach * reach;
    }
    if ((typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) ||
        (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)) {
        const bool sphereFirst = typeA == SPHERE_SHAPE_PROXYTYPE;
        return sphereBoxOverlap(static_cast<const btSphereShape&>(sphereFirst ? a : b), sphereFirst ? ta : tb,
                                static_cast<const btBoxShape&>(sphereFirst ? b : a), sphereFirst ? tb : ta);
    }
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        return boxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                            static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb);
    }
    if (typeA == CAPSULE_SHAPE_PROXYTYPE || typeB == CAPSULE_SHAPE_PROXYTYPE) {
        const bool capsuleFirst = typeA == CAPSULE_SHAPE_PROXYTYPE;
        const btConvexShape& other = capsuleFirst ? b : a;
        const int otherType = other.getShapeType();
        if (otherType == SPHERE_SHAPE_PROXYTYPE || otherType == BOX_SHAPE_PROXYTYPE) {
            return capsuleOverlap(static_cast<const btCapsuleShape&>(capsuleFirst ? a : b),
                                  capsuleFirst ? ta : tb, other, capsuleFirst ? tb : ta);
        }
    }
    return gjkOverlap(a, ta, b, tb);
}

}  // namespace

void touchesBetween(const btCollisionObject& probe, const btVector3& probeMin, const btVector3& probeMax,
                    bool probeAxisAligned, const btCollisionObject& other, Touches& touches) {
    touches.count = 0;
    const auto& shape = *static_cast<const btConvexShape*>(probe.getCollisionShape());
    const btCollisionShape* otherShape = other.getCollisionShape();
    if (otherShape->isConvex()) {
        btVector3 otherMin;
        btVector3 otherMax;
        otherShape->getAabb(other.getWorldTransform(), otherMin, otherMax);
        // Area volumes are mostly boxes along the world axes; a prop whose bounds lie inside one is in it.
        if (probeAxisAligned && otherMin.x() >= probeMin.x() && otherMin.y() >= probeMin.y() &&
            otherMin.z() >= probeMin.z() && otherMax.x() <= probeMax.x() && otherMax.y() <= probeMax.y() &&
            otherMax.z() <= probeMax.z()) {
            touches.index[touches.count++] = -1;
            return;
        }
        // The broadphase keeps pairs a while after their bounds part. Bounds hold their shapes, but rounding
        // may leave them a hair short: only bounds a millimetre apart tell the shapes apart.
        const btVector3 slack(btScalar(1e-3), btScalar(1e-3), btScalar(1e-3));
        if (!TestAabbAgainstAabb2(probeMin - slack, probeMax + slack, otherMin, otherMax)) return;
        if (convexOverlap(shape, probe.getWorldTransform(), *static_cast<const btConvexShape*>(otherShape),
                          other.getWorldTransform())) {
            touches.index[touches.count++] = -1;
        }
        return;
    }
    if (!otherShape->isCompound()) return;
    const auto& compound = *static_cast<const btCompoundShape*>(otherShape);
    for (int i = 0; i < compound.getNumChildShapes() && touches.count < Touches::kMax; ++i) {
        const btTransform child = other.getWorldTransform() * compound.getChildTransform(i);
        const auto& childShape = *static_cast<const btConvexShape*>(compound.getChildShape(i));
        btVector3 childMin;
        btVector3 childMax;
        childShape.getAabb(child, childMin, childMax);
        if (!TestAabbAgainstAabb2(probeMin, probeMax, childMin, childMax)) continue;
        if (convexOverlap(shape, probe.getWorldTransform(), childShape, child))
            touches.index[touches.count++] = i;
    }
}

}  // namespace engine
