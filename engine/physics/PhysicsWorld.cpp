#include "engine/physics/PhysicsWorld.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Profiler.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Broadphase groups: only pairs with a dynamic body reach the solver. Triggers, bodies that detect no
// collisions and bodies without a solid collider are in the tree for queries only.
// Triggers pair in the broadphase with what they can notice, so that the step finds their candidates in
// Bullet's pair cache instead of searching the tree for each trigger; the dispatcher gives them no contacts.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupQueryOnly = 8;
constexpr int kGroupTrigger = 16;      // on no body: notices bodies and body triggers
constexpr int kGroupBodyTrigger = 32;  // carried by a body: notices static solids and other triggers too
constexpr int kGroupTriggers = kGroupTrigger | kGroupBodyTrigger;
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTriggers;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTriggers;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskBodyTrigger = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTriggers;

// Kinetic energy per kilogram under which a body counts as still, in J/kg.
constexpr float kSleepEnergy = 0.005f;

// Solid contacts within this gap count as touching, so a resting body that jitters stays in contact.
constexpr float kTouchDistance = 0.01f;

uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

bool goingAway(const GameObject& object) {
    return object.isDestroyed() || !object.activeInHierarchy();
}

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

btTransform colliderPose(const Collider& collider) {
    const Transform& t = collider.transform();
    return btTransform(toBt(t.rotation()), toBt(t.transformPoint(collider.center())));
}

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

// Whether two convex shapes overlap, touching included. Spheres against spheres and boxes, boxes against
// boxes and capsules against spheres and boxes are tested exactly; other pairs, as only yes or no is needed,
// by GJK on the shapes' cores against their margins, without the penetration depth a contact test would work
// out.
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
        const auto& sphere = static_cast<const btSphereShape&>(sphereFirst ? a : b);
        const auto& box = static_cast<const btBoxShape&>(sphereFirst ? b : a);
        const btTransform& boxPose = sphereFirst ? tb : ta;
        const btVector3 centre = boxPose.invXform((sphereFirst ? ta : tb).getOrigin());
        const btVector3 half = box.getHalfExtentsWithMargin();
        btVector3 nearest = centre;
        nearest.setMax(-half);
        nearest.setMin(half);
        return centre.distance2(nearest) <= sphere.getRadius() * sphere.getRadius();
    }
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        return boxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                            static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb);
    }
    if (typeA == CAPSULE_SHAPE_PROXYTYPE || typeB == CAPSULE_SHAPE_PROXYTYPE) {
        const bool capsuleFirst = typeA == CAPSULE_SHAPE_PROXYTYPE;
        const auto& capsule = static_cast<const btCapsuleShape&>(capsuleFirst ? a : b);
        const btTransform& capsulePose = capsuleFirst ? ta : tb;
        const btConvexShape& otherShape = capsuleFirst ? b : a;
        const btTransform& otherPose = capsuleFirst ? tb : ta;
        const int otherType = otherShape.getShapeType();
        if (otherType == SPHERE_SHAPE_PROXYTYPE || otherType == BOX_SHAPE_PROXYTYPE) {
            btVector3 axis(0, 0, 0);
            axis[capsule.getUpAxis()] = capsule.getHalfHeight();
            const btVector3 from = capsulePose(-axis);
            const btVector3 to = capsulePose(axis);
            if (otherType == SPHERE_SHAPE_PROXYTYPE) {
                const btScalar reach =
                    capsule.getRadius() + static_cast<const btSphereShape&>(otherShape).getRadius();
                return segmentPointDistance2(from, to, otherPose.getOrigin()) <= reach * reach;
            }
            const btVector3 half = static_cast<const btBoxShape&>(otherShape).getHalfExtentsWithMargin();
            return segmentBoxDistance2(otherPose.invXform(from), otherPose.invXform(to), half) <=
                   capsule.getRadius() * capsule.getRadius();
        }
    }
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result)) return true;
    return result.distance <= a.getMargin() + b.getMargin();
}

// A box whose axes are the world's: its bounds are the box itself.
bool alongWorldAxes(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    return std::abs(basis[0][0]) > 0.99999f && std::abs(basis[1][1]) > 0.99999f &&
           std::abs(basis[2][2]) > 0.99999f;
}

bool isAxisAlignedBox(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
           alongWorldAxes(object.getWorldTransform());
}

// The children of `other` that overlap the convex `probe`: -1 for a plain shape, else compound child indices.
struct Touches {
    static constexpr int kMax = 8;
    int index[kMax]{};
    int count = 0;
};

void touchesBetween(const btCollisionObject& probe, const btVector3& probeMin, const btVector3& probeMax,
                    bool probeAxisAligned, const btCollisionObject& other, Touches& touches) {
    touches.count = 0;
    const auto& shape = *static_cast<const btConvexShape*>(probe.getCollisionShape());
    const btCollisionShape* otherShape = other.getCollisionShape();
    if (otherShape->isConvex()) {
        // Area volumes are mostly boxes along the world axes; a prop whose bounds lie inside one is in it.
        if (probeAxisAligned) {
            btVector3 otherMin;
            btVector3 otherMax;
            otherShape->getAabb(other.getWorldTransform(), otherMin, otherMax);
            if (otherMin.x() >= probeMin.x() && otherMin.y() >= probeMin.y() &&
                otherMin.z() >= probeMin.z() && otherMax.x() <= probeMax.x() &&
                otherMax.y() <= probeMax.y() && otherMax.z() <= probeMax.z()) {
                touches.index[touches.count++] = -1;
                return;
            }
        }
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

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// A pair algorithm with a manifold of its own, made when the dispatcher wants the pair tested.
class ManifoldAlgorithm : public btActivatingCollisionAlgorithm {
public:
    ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b) {
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) {
            manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        }
    }
    ~ManifoldAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

protected:
    btPersistentManifold* manifold_ = nullptr;
};

// Bullet's box-box test finds contacts only once two boxes overlap. A box that is set down on the floor a
// hair above it every step (a walking prop placed by its agent) then never touches it: gravity's speed piles
// up step after step and the box plunges into the floor before being lifted out again. Boxes closer than
// kTouchDistance get their contacts here, so the solver stops them as it stops any other resting body.
constexpr btScalar grow = kTouchDistance * 0.5f;

class TouchingBoxBoxAlgorithm : public ManifoldAlgorithm {
public:
    using ManifoldAlgorithm::ManifoldAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (!manifold_) return;
        result->setPersistentManifold(manifold_);
        if (restingOn(*b, *a, true, result) || restingOn(*a, *b, false, result)) return;
        const auto& boxA = *static_cast<const btBoxShape*>(a->getCollisionShape());
        const auto& boxB = *static_cast<const btBoxShape*>(b->getCollisionShape());
        const btBoxShape grownA(boxA.getHalfExtentsWithMargin() + btVector3(grow, grow, grow));
        const btBoxShape grownB(boxB.getHalfExtentsWithMargin() + btVector3(grow, grow, grow));
        // Contacts of the grown boxes, moved back onto the real surfaces.
        struct Shrunk : btDiscreteCollisionDetectorInterface::Result {
            btManifoldResult* out;
            explicit Shrunk(btManifoldResult* o) : out(o) {}
            void setShapeIdentifiersA(int part, int index) override {
                out->setShapeIdentifiersA(part, index);
            }
            void setShapeIdentifiersB(int part, int index) override {
                out->setShapeIdentifiersB(part, index);
            }
            void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB,
                                 btScalar depth) override {
                out->addContactPoint(normalOnB, pointOnB - normalOnB * grow, depth + 2.0f * grow);
            }
        } shrunk(result);
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = a->getWorldTransform();
        input.m_transformB = b->getWorldTransform();
        btBoxBoxDetector detector(&grownA, &grownB);
        detector.getClosestPoints(input, shrunk, info.m_debugDraw);
        result->refreshContactPoints();
    }

    // A box standing upright on the top of a box along the world's axes, its underside within that top: a
    // prop on the floor, most of the box pairs of a round. It touches at the corners of its underside, which
    // is what the general test would find, at a fraction of its cost. False when the pair is not like that.
    static bool restingOn(const btCollisionObjectWrapper& base, const btCollisionObjectWrapper& box,
                          bool baseIsB, btManifoldResult* result) {
        const btTransform& tb = base.getWorldTransform();
        if (!alongWorldAxes(tb)) return false;
        const btTransform& tx = box.getWorldTransform();
        const btVector3 up = tx.getBasis().getColumn(1);
        if (std::abs(up.y()) < 0.99999f) return false;
        const btVector3 hb =
            static_cast<const btBoxShape*>(base.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 hx =
            static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3& cb = tb.getOrigin();
        const float top = cb.y() + hb.y();
        if (tx.getOrigin().y() <= top) return false;
        const float down = up.y() > 0.0f ? -hx.y() : hx.y();
        btVector3 corners[4];
        float lowest = std::numeric_limits<float>::max();
        for (int i = 0; i < 4; ++i) {
            corners[i] = tx * btVector3((i & 1) ? hx.x() : -hx.x(), down, (i & 2) ? hx.z() : -hx.z());
            if (std::abs(corners[i].x() - cb.x()) > hb.x() || std::abs(corners[i].z() - cb.z()) > hb.z())
                return false;
            lowest = std::min(lowest, corners[i].y() - top);
        }
        if (lowest < -hx.y()) return false;  // sunk that deep, the general test decides which way out
        if (refreshInPlace(box, corners, hx, down, top, result)) return true;
        const btVector3 normal(0.0f, baseIsB ? 1.0f : -1.0f, 0.0f);  // from B towards A
        for (const btVector3& corner : corners) {
            const float depth = corner.y() - top;
            if (depth > kTouchDistance) continue;
            result->addContactPoint(normal, baseIsB ? btVector3(corner.x(), top, corner.z()) : corner, depth);
        }
        result->refreshContactPoints();
        return true;
    }

    // A box that rested on the same base last step holds one manifold point per touching corner: those are
    // moved to where the corners are now, keeping what the solver learnt of them, instead of being matched
    // and replaced one by one. False, touching nothing, when the points are not those corners.
    static bool refreshInPlace(const btCollisionObjectWrapper& box, const btVector3 (&corners)[4],
                               const btVector3& hx, float down, float top, btManifoldResult* result) {
        btPersistentManifold* manifold = result->getPersistentManifold();
        const bool boxIsA = manifold->getBody0() == box.getCollisionObject();
        if (!boxIsA && manifold->getBody1() != box.getCollisionObject()) return false;
        int touching = 0;
        for (const btVector3& corner : corners) touching += corner.y() - top <= kTouchDistance;
        const int points = manifold->getNumContacts();
        if (points == 0 || points != touching) return false;
        constexpr float kSame = 1e-3f;
        int pointCorner[4];
        int taken = 0;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            const btVector3& local = boxIsA ? point.m_localPointA : point.m_localPointB;
            if (std::abs(std::abs(local.x()) - hx.x()) > kSame ||
                std::abs(std::abs(local.z()) - hx.z()) > kSame || std::abs(local.y() - down) > kSame) {
                return false;
            }
            const int c = (local.x() > 0.0f ? 1 : 0) | (local.z() > 0.0f ? 2 : 0);
            if ((taken & (1 << c)) || corners[c].y() - top > kTouchDistance) return false;
            taken |= 1 << c;
            pointCorner[k] = c;
        }
        const btTransform& t0 = manifold->getBody0()->getWorldTransform();
        const btTransform& t1 = manifold->getBody1()->getWorldTransform();
        const btVector3 normal(0.0f, boxIsA ? 1.0f : -1.0f, 0.0f);  // on B, towards A
        for (int k = 0; k < points; ++k) {
            btManifoldPoint& point = manifold->getContactPoint(k);
            const btVector3& corner = corners[pointCorner[k]];
            const btVector3 onBase(corner.x(), top, corner.z());
            point.m_positionWorldOnA = boxIsA ? corner : onBase;
            point.m_positionWorldOnB = boxIsA ? onBase : corner;
            point.m_localPointA = t0.invXform(point.m_positionWorldOnA);
            point.m_localPointB = t1.invXform(point.m_positionWorldOnB);
            point.m_normalWorldOnB = normal;
            point.m_distance1 = corner.y() - top;
            ++point.m_lifeTime;
        }
        return true;
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TouchingBoxBoxAlgorithm));
            return new (memory) TouchingBoxBoxAlgorithm(info, a, b);
        }
    };
};

TouchingBoxBoxAlgorithm::CreateFunc touchingBoxBox;

// A capsule lying or standing on the flat top of a box along the world's axes, both its end spheres over that
// top: a limb of a fallen ragdoll on the floor. Its nearest points to the top lie under the end spheres, so
// those are its contacts, found without GJK. Anything else goes to Bullet's convex test, which shares the
// manifold.
class CapsuleOnBoxAlgorithm : public ManifoldAlgorithm {
public:
    CapsuleOnBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                          const btCollisionObjectWrapper* b, btCollisionAlgorithmCreateFunc& general)
        : ManifoldAlgorithm(info, a, b) {
        if (!manifold_) return;
        btCollisionAlgorithmConstructionInfo shared = info;
        shared.m_manifold = manifold_;
        general_ = general.CreateCollisionAlgorithm(shared, a, b);
    }
    ~CapsuleOnBoxAlgorithm() override {
        if (general_) {
            general_->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(general_);
        }
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (!manifold_) return;
        result->setPersistentManifold(manifold_);
        const bool capsuleIsA = a->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper& base = capsuleIsA ? *b : *a;
        const btCollisionObjectWrapper& capsule = capsuleIsA ? *a : *b;
        if (!lyingOn(base, capsule, !capsuleIsA, result) && general_ && !apart(base, capsule)) {
            general_->processCollision(a, b, info, result);
        }
        result->refreshContactPoints();
    }

    // Farther apart than contacts are kept: a hunter walking past a prop. Every point the manifold holds is
    // then beyond that distance too, so the refresh drops them all, as after the general test.
    bool apart(const btCollisionObjectWrapper& base, const btCollisionObjectWrapper& capsuleObject) const {
        const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleObject.getCollisionShape());
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btTransform& tc = capsuleObject.getWorldTransform();
        const btTransform& tb = base.getWorldTransform();
        const btVector3 half =
            static_cast<const btBoxShape*>(base.getCollisionShape())->getHalfExtentsWithMargin();
        const btScalar reach = capsule.getRadius() + manifold_->getContactBreakingThreshold();
        return segmentBoxDistance2(tb.invXform(tc(-axis)), tb.invXform(tc(axis)), half) > reach * reach;
    }

    static bool lyingOn(const btCollisionObjectWrapper& base, const btCollisionObjectWrapper& capsuleObject,
                        bool baseIsA, btManifoldResult* result) {
        const btTransform& tb = base.getWorldTransform();
        if (!alongWorldAxes(tb)) return false;
        const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleObject.getCollisionShape());
        const btVector3 hb =
            static_cast<const btBoxShape*>(base.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3& cb = tb.getOrigin();
        const float top = cb.y() + hb.y();
        btVector3 axis(0, 0, 0);
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        const btTransform& tc = capsuleObject.getWorldTransform();
        const btVector3 ends[2] = {tc(-axis), tc(axis)};
        for (const btVector3& end : ends) {
            // Sunk to its core, or hanging past the top's edges, the general test decides.
            if (end.y() <= top || std::abs(end.x() - cb.x()) > hb.x() ||
                std::abs(end.z() - cb.z()) > hb.z()) {
                return false;
            }
        }
        const btScalar radius = capsule.getRadius();
        const btVector3 normal(0.0f, baseIsA ? -1.0f : 1.0f, 0.0f);  // from B towards A
        for (const btVector3& end : ends) {
            const float depth = end.y() - radius - top;
            if (depth > kTouchDistance) continue;
            const btVector3 onBase(end.x(), top, end.z());
            const btVector3 onCapsule(end.x(), end.y() - radius, end.z());
            result->addContactPoint(normal, baseIsA ? onCapsule : onBase, depth);
        }
        return true;
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* general = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleOnBoxAlgorithm));
            return new (memory) CapsuleOnBoxAlgorithm(info, a, b, *general);
        }
    };

private:
    btCollisionAlgorithm* general_ = nullptr;
};

std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleOnBoxFunc(btCollisionAlgorithmCreateFunc* general) {
    auto func = std::make_unique<CapsuleOnBoxAlgorithm::CreateFunc>();
    func->general = general;
    return func;
}

// Bullet predicts the motion of every dynamic body each step, asleep or not. A sleeping body has no velocity
// and the step neither moves it nor reads the prediction, so we predict only for the bodies that can move.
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
    void updateAabbs() override {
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

    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

private:
    std::vector<btCollisionObject*> stale_;
    bool boundsFresh_ = false;
};

DiscreteWorld& discreteWorld(btDiscreteDynamicsWorld& world) {
    return static_cast<DiscreteWorld&>(world);
}

}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A body's layer need not be its colliders': the trigger pass weighs the layers collider by collider.
    if (((a->m_collisionFilterGroup & kGroupTriggers) && objectB->getUserIndex() == kKindBody) ||
        ((b->m_collisionFilterGroup & kGroupTriggers) && objectA->getUserIndex() == kKindBody)) {
        return true;
    }
    const int layerA = objectA->getUserIndex2();
    const int layerB = objectB->getUserIndex2();
    return (((*ignored)[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u) == 0;
}

RigidbodyNative::RigidbodyNative() {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &emptyShape, toBt(unitInertia));
    info.m_friction = 0.6f;
    body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kKindBody);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// ---- the world ----

PhysicsWorldImpl::PhysicsWorldImpl()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<Dispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<DiscreteWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get())) {
    world->setGravity(toBt(gravity));
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &touchingBoxBox);
    // The dispatcher keeps pointers to these; the world owns them, since each wraps its own configuration's.
    capsuleOnBox = capsuleOnBoxFunc(
        configuration->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    boxUnderCapsule = capsuleOnBoxFunc(
        configuration->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE));
    dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleOnBox.get());
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                            boxUnderCapsule.get());
    // Household props on a flat floor settle well with fewer solver passes than Bullet's ten.
    world->getSolverInfo().m_numIterations = 6;
    // Static objects and triggers are moved by us, and we refresh their bounds when we do.
    world->setForceUpdateAllAabbs(false);
    // Walking characters leave their broadphase bounds every step; bounds stretched ahead of them by half
    // their size let them re-enter the tree and look for new pairs every few steps instead.
    broadphase->m_prediction = 0.5f;
    filter.ignored = &ignoredLayers;
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    colliders.reserve(256);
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

    for (Joint* joint : joints) {
        breakJoint(*joint);
        joint->native_->world = nullptr;
    }
    for (Collider* collider : colliders) {
        leaveSimulation(*collider);
        ColliderNative& n = *collider->native_;
        n.object.reset();
        n.shape.reset();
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

bool PhysicsWorldImpl::layersIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((ignoredLayers[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

void PhysicsWorldImpl::setLayerIgnored(int a, int b, bool ignore) {
    membershipChanged = true;
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::warning(str("Layer pair ", a, " and ", b, " left as it was: layers are 0..31"));
        return;
    }
    if (layersIgnored(a, b) == ignore) return;
    const uint32_t bitB = 1u << b;
    const uint32_t bitA = 1u << a;
    ignoredLayers[static_cast<size_t>(a)] =
        ignore ? ignoredLayers[static_cast<size_t>(a)] | bitB : ignoredLayers[static_cast<size_t>(a)] & ~bitB;
    ignoredLayers[static_cast<size_t>(b)] =
        ignore ? ignoredLayers[static_cast<size_t>(b)] | bitA : ignoredLayers[static_cast<size_t>(b)] & ~bitA;
    // Existing broadphase pairs were made under the old rule.
    for (Collider* collider : colliders) {
        if (collider->native_->object) refilter(*collider->native_->object);
    }
    for (Rigidbody* body : bodies) {
        if (body->native_->inSimulation) refilter(*body->native_->body);
    }
}

void PhysicsWorldImpl::refilter(btCollisionObject& object) {
    membershipChanged = true;
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    const int group = proxy->m_collisionFilterGroup;
    const int mask = proxy->m_collisionFilterMask;
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world->removeRigidBody(body);
        world->addRigidBody(body, group, mask);
    } else {
        world->removeCollisionObject(&object);
        world->addCollisionObject(&object, group, mask);
        object.forceActivationState(ISLAND_SLEEPING);
    }
}

// ---- colliders ----

Rigidbody* PhysicsWorldImpl::findOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().getComponent<Rigidbody>();
        if (body && body->native_->world == this) return body;
    }
    return nullptr;
}

void PhysicsWorldImpl::addCollider(Collider& collider) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    if (n.world) return;
    if (!scene) scene = &collider.gameObject().scene();
    n.world = this;
    n.id = nextId++;
    n.layer = collider.gameObject().layer();
    colliders.push_back(&collider);
    if (collider.isTrigger()) triggers.push_back(&collider);
    attach(collider, findOwner(collider));
}

void PhysicsWorldImpl::attach(Collider& collider, Rigidbody* owner) {
    ColliderNative& n = *collider.native_;
    n.owner = owner;
    if (owner && !collider.isTrigger()) {
        owner->native_->colliders.push_back(&collider);
        rebuildBody(*owner);
        return;
    }
    n.syncedMatrix = collider.transform().localToWorldMatrix();
    n.syncedChanges = collider.transform().changeCount();
    n.shapeScale = glm::abs(collider.transform().lossyScale());
    n.shape = makeShape(collider.shape(), n.shapeScale);
    n.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *n.object;
    object.setCollisionShape(n.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(kKindCollider);
    object.setUserIndex2(n.layer);
    object.setFriction(0.6f);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setWorldTransform(colliderPose(collider));
    enterSimulation(collider);
}

void PhysicsWorldImpl::enterSimulation(Collider& collider) {
    btCollisionObject& object = *collider.native_->object;
    if (!collider.isTrigger()) {
        world->addCollisionObject(&object, kGroupStatic, kMaskStatic);
    } else if (collider.native_->owner) {
        world->addCollisionObject(&object, kGroupBodyTrigger, kMaskBodyTrigger);
    } else {
        world->addCollisionObject(&object, kGroupTrigger, kMaskTrigger);
    }
    object.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorldImpl::setTriggerOwner(Collider& trigger, Rigidbody* owner) {
    membershipChanged = true;
    ColliderNative& n = *trigger.native_;
    const bool regroup = (n.owner == nullptr) != (owner == nullptr);
    n.owner = owner;
    if (regroup && n.object && n.object->getBroadphaseHandle()) {
        leaveSimulation(trigger);
        enterSimulation(trigger);
    }
}

void PhysicsWorldImpl::leaveSimulation(Collider& collider) {
    btCollisionObject* object = collider.native_->object.get();
    if (object && object->getBroadphaseHandle()) world->removeCollisionObject(object);
}

void PhysicsWorldImpl::detachFromOwner(Collider& collider) {
    ColliderNative& n = *collider.native_;
    Rigidbody* owner = n.owner;
    n.owner = nullptr;
    // The flag may have just changed; what counts is whether the collider was part of the body's shape.
    if (!owner || n.object) return;
    auto& list = owner->native_->colliders;
    std::replace(list.begin(), list.end(), &collider, static_cast<Collider*>(nullptr));
    // A body on its way out keeps the gap until it leaves: rebuilding it now would be wasted.
    if (!goingAway(owner->gameObject())) rebuildBody(*owner);
}

void PhysicsWorldImpl::removeCollider(Collider& collider, bool notify) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    if (n.world != this) return;

    // A handful of exits fit on the stack; a collider inside more triggers than that spills onto the heap.
    // Callbacks may remove further colliders, so this cannot be a shared scratch list.
    std::array<Event, 8> nearExits{};
    size_t nearCount = 0;
    std::vector<Event> farExits;
    auto involves = [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; };
    if (notify && !unloading) {
        for (const Pair& p : triggerPairs) {
            if (!involves(p)) continue;
            Event exit{kTriggerExit, p.a, p.b, 0, 0, {}, {}, {}};
            if (nearCount < nearExits.size()) {
                nearExits[nearCount++] = std::move(exit);
            } else {
                farExits.push_back(std::move(exit));
            }
        }
    }
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);

    if (n.object) {
        leaveSimulation(collider);
        n.object.reset();
        n.shape.reset();
        n.owner = nullptr;
    } else {
        detachFromOwner(collider);
    }
    std::erase(colliders, &collider);
    std::erase(triggers, &collider);
    n.world = nullptr;
    n.id = 0;

    const auto sendExit = [this](const Event& e) {
        if (Collider* a = e.a.get()) {
            if (Collider* b = e.b.get()) sendTrigger(kTriggerExit, *a, *b);
        }
        if (Collider* b = e.b.get()) {
            if (Collider* a = e.a.get()) sendTrigger(kTriggerExit, *b, *a);
        }
    };
    for (size_t i = 0; i < nearCount; ++i) sendExit(nearExits[i]);
    for (const Event& e : farExits) sendExit(e);
}

void PhysicsWorldImpl::colliderShapeChanged(Collider& collider) {
    membershipChanged = true;
    ColliderNative& n = *collider.native_;
    if (n.object) {
        leaveSimulation(collider);
        n.shapeScale = glm::abs(collider.transform().lossyScale());
        n.shape = makeShape(collider.shape(), n.shapeScale);
        n.object->setCollisionShape(n.shape.get());
        n.object->setWorldTransform(colliderPose(collider));
        n.syncedMatrix = collider.transform().localToWorldMatrix();
        n.syncedChanges = collider.transform().changeCount();
        enterSimulation(collider);
    } else if (n.owner) {
        rebuildBody(*n.owner);
    }
}

void PhysicsWorldImpl::colliderTriggerChanged(Collider& collider) {
    removeCollider(collider);
    if (collider.isActiveAndEnabled() && collider.isAlive()) addCollider(collider);
}

// Most colliders neither moved nor changed layer since the last step: that much is told without a call.
bool PhysicsWorldImpl::mayNeedSync(const Collider& collider) {
    const ColliderNative& n = *collider.native_;
    const GameObject& object = collider.gameObject();
    return object.transform().changeCount() != n.syncedChanges || object.layer() != n.layer;
}

void PhysicsWorldImpl::syncCollider(Collider& collider) {
    ColliderNative& n = *collider.native_;
    const Transform& t = collider.gameObject().transform();
    const int layer = collider.gameObject().layer();
    if (layer != n.layer) {
        n.layer = layer;
        n.object->setUserIndex2(layer);
        refilter(*n.object);
    }
    if (t.changeCount() == n.syncedChanges) return;
    const glm::mat4& matrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
    if (matrix == n.syncedMatrix) return;
    n.syncedMatrix = matrix;
    const glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != n.shapeScale) {
        colliderShapeChanged(collider);
        return;
    }
    n.object->setWorldTransform(colliderPose(collider));
    n.movedStep = stepIndex;
    movedSomething = true;
    if (n.object->getBroadphaseHandle()) world->updateSingleAabb(n.object.get());
}

const std::vector<Collider*>& PhysicsWorldImpl::bodyColliders(const btCollisionObject& object) const {
    return static_cast<const Rigidbody*>(object.getUserPointer())->native_->colliders;
}

Collider* PhysicsWorldImpl::colliderOf(const btCollisionObject* object, int childIndex) const {
    switch (object->getUserIndex()) {
        case kKindCollider:
            return static_cast<Collider*>(object->getUserPointer());
        case kKindBody: {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            const auto& list = body->native_->colliders;
            if (childIndex >= 0 && childIndex < static_cast<int>(list.size())) {
                return list[static_cast<size_t>(childIndex)];
            }
            return list.size() == 1 ? list.front() : nullptr;
        }
        default:
            return nullptr;
    }
}

bool PhysicsWorldImpl::isDetecting(const Collider& collider) const {
    const Rigidbody* owner = collider.native_->owner;
    return !owner || owner->detectCollisions_;
}

// ---- bodies ----

void PhysicsWorldImpl::addBody(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.world) return;
    if (!scene) scene = &body.gameObject().scene();
    n.world = this;
    n.id = nextId++;
    n.depth = depthOf(body.transform());
    n.layer = body.gameObject().layer();
    n.body->setUserPointer(&body);
    n.body->setUserIndex2(n.layer);
    auto at = std::upper_bound(bodies.begin(), bodies.end(), n.depth, [](int depth, const Rigidbody* other) {
        return depth < other->native_->depth;
    });
    bodies.insert(at, &body);

    // Colliders below this body that now belong to it rather than to a body further up, or to nothing.
    std::vector<Collider*> found;
    body.gameObject().getComponentsInChildren<Collider>(found, false);
    for (Collider* collider : found) {
        ColliderNative& c = *collider->native_;
        if (c.world != this || c.owner == &body || findOwner(*collider) != &body) continue;
        if (collider->isTrigger()) {
            setTriggerOwner(*collider, &body);
            continue;
        }
        if (c.object) {
            leaveSimulation(*collider);
            c.object.reset();
            c.shape.reset();
        } else {
            detachFromOwner(*collider);
        }
        c.owner = &body;
        n.colliders.push_back(collider);
    }
    rebuildBody(body);
    enterSimulation(body);
    jointsDirty = true;
}

void PhysicsWorldImpl::removeBody(Rigidbody& body, bool silent) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.world != this) return;
    breakJointsOf(body);
    leaveSimulation(body);
    std::erase(bodies, &body);
    n.world = nullptr;
    n.id = 0;
    n.hasMovePosition = n.hasMoveRotation = false;

    std::vector<Collider*> orphans;
    for (Collider* collider : n.colliders) {
        if (collider) orphans.push_back(collider);
    }
    for (Collider* trigger : triggers) {
        if (trigger->native_->owner == &body) orphans.push_back(trigger);
    }
    n.colliders.clear();
    n.body->setCollisionShape(&n.emptyShape);
    n.compound.reset();
    n.shapes.clear();

    // The colliders go to the next body up, or become static, unless they are leaving too.
    for (Collider* collider : orphans) {
        ColliderNative& c = *collider->native_;
        if (c.world != this) continue;
        c.owner = nullptr;
        if (silent) {
            removeCollider(*collider, false);
        } else if (goingAway(collider->gameObject())) {
            removeCollider(*collider);
        } else if (collider->isTrigger()) {
            setTriggerOwner(*collider, findOwner(*collider));
        } else {
            attach(*collider, findOwner(*collider));
        }
    }
    jointsDirty = true;
}

void PhysicsWorldImpl::rebuildBody(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    const bool wasIn = n.inSimulation;
    if (wasIn) leaveSimulation(body);
    breakJointsOf(body);  // joint frames are relative to the centre of mass
    std::erase(n.colliders, nullptr);

    const Transform& t = body.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::quat toLocal = glm::inverse(rotation);

    struct Child {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<Child> children;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    children.reserve(n.colliders.size());
    shapes.reserve(n.colliders.size());
    glm::vec3 weighted(0.0f);
    float totalVolume = 0.0f;
    for (Collider* collider : n.colliders) {
        const Transform& ct = collider->transform();
        ColliderNative& c = *collider->native_;
        c.shapeScale = glm::abs(ct.lossyScale());
        const ColliderShape shape = collider->shape();
        shapes.push_back(makeShape(shape, c.shapeScale));
        const Child child{toLocal * (ct.transformPoint(collider->center()) - position),
                          toLocal * ct.rotation()};
        children.push_back(child);
        const float volume = shapeVolume(shape, c.shapeScale);
        weighted += child.position * volume;
        totalVolume += volume;
    }
    n.centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f);

    btCollisionShape* shape = &n.emptyShape;
    n.compound.reset();
    if (shapes.size() == 1 && glm::length(children[0].position - n.centerOfMass) < 1e-6f &&
        std::abs(glm::dot(children[0].rotation, glm::quat(1, 0, 0, 0))) > 1.0f - 1e-6f) {
        shape = shapes[0].get();
    } else if (!shapes.empty()) {
        n.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes.size()));
        for (size_t i = 0; i < shapes.size(); ++i) {
            const btTransform local(toBt(children[i].rotation), toBt(children[i].position - n.centerOfMass));
            n.compound->addChildShape(local, shapes[i].get());
        }
        shape = n.compound.get();
    }
    n.body->setCollisionShape(shape);
    n.shapes = std::move(shapes);

    btVector3 inertia(1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f);
    if (shape != &n.emptyShape) shape->calculateLocalInertia(1.0f, inertia);
    n.unitInertia = toGlm(inertia);
    body.applyMassProperties();
    // Asleep once its motion's energy stays under kSleepEnergy per kilogram: a fixed turning speed would
    // keep a small limb that barely rocks awake for good, while a big box's same spin carries far more.
    const float inertiaPerMass = std::max({n.unitInertia.x, n.unitInertia.y, n.unitInertia.z, 1e-4f});
    n.body->setSleepingThresholds(std::sqrt(2.0f * kSleepEnergy),
                                  std::clamp(std::sqrt(2.0f * kSleepEnergy / inertiaPerMass), 0.1f, 2.0f));

    // Fast small props would tunnel through thin walls without a swept test.
    btVector3 aabbMin;
    btVector3 aabbMax;
    shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    const btVector3 extent = (aabbMax - aabbMin) * 0.5f;
    const float smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}), 0.01f);
    n.body->setCcdMotionThreshold(smallest);
    n.body->setCcdSweptSphereRadius(smallest * 0.8f);

    placeBody(body, position, rotation, true);
    n.syncedMatrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
    if (wasIn) enterSimulation(body);
    jointsDirty = true;
}

void PhysicsWorldImpl::placeBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation,
                                 bool teleport, bool refreshBounds) {
    RigidbodyNative& n = *body.native_;
    const btTransform pose(toBt(rotation), toBt(position + rotation * n.centerOfMass));
    n.body->setWorldTransform(pose);
    if (teleport) n.body->setInterpolationWorldTransform(pose);
    n.body->updateInertiaTensor();
    if (n.inSimulation && teleport && refreshBounds) world->updateSingleAabb(n.body.get());
}

void PhysicsWorldImpl::writeBack(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    const btTransform& pose = n.body->getWorldTransform();
    const glm::quat rotation = toGlm(pose.getRotation());
    Transform& t = body.transform();
    t.setPositionAndRotation(toGlm(pose.getOrigin()) - rotation * n.centerOfMass, rotation);
    n.syncedMatrix = t.localToWorldMatrix();
    n.syncedChanges = t.changeCount();
}

void PhysicsWorldImpl::enterSimulation(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    btRigidBody& b = *n.body;
    body.applyMassProperties();
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setGravity(body.useGravity_ && !body.isKinematic_ ? toBt(gravity) : btVector3(0, 0, 0));

    const bool solid = !n.colliders.empty() && body.detectCollisions_;
    if (!solid) {
        world->addRigidBody(&b, kGroupQueryOnly, 0);
    } else if (body.isKinematic_) {
        world->addRigidBody(&b, kGroupKinematic, kMaskKinematic);
    } else {
        world->addRigidBody(&b, kGroupDynamic, kMaskDynamic);
    }
    if (body.isKinematic_) {
        // A kinematic body that stands still sleeps, so that Bullet neither tracks its speed nor tests its
        // pairs each step (a circle of ragdolls-to-be, a hunter waiting); moving it wakes it.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(gDeactivationTime);
    } else {
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0.0f);
    }
    n.inSimulation = true;
}

void PhysicsWorldImpl::leaveSimulation(Rigidbody& body) {
    RigidbodyNative& n = *body.native_;
    if (!n.inSimulation) return;
    world->removeRigidBody(n.body.get());
    n.inSimulation = false;
}

void PhysicsWorldImpl::bodyModeChanged(Rigidbody& body) {
    membershipChanged = true;
    RigidbodyNative& n = *body.native_;
    if (n.inSimulation) {
        leaveSimulation(body);
        enterSimulation(body);
    } else {
        body.applyMassProperties();
    }
    jointsDirty = true;
}

// ---- joints ----

void PhysicsWorldImpl::addJoint(Joint& joint) {
    if (joint.native_->world) return;
    if (!scene) scene = &joint.gameObject().scene();
    joint.native_->world = this;
    joints.push_back(&joint);
    jointsDirty = true;
}

void PhysicsWorldImpl::removeJoint(Joint& joint) {
    if (joint.native_->world != this) return;
    breakJoint(joint);
    std::erase(joints, &joint);
    joint.native_->world = nullptr;
}

void PhysicsWorldImpl::jointChanged(Joint& joint) {
    breakJoint(joint);
    jointsDirty = true;
}

void PhysicsWorldImpl::breakJoint(Joint& joint) {
    JointNative& n = *joint.native_;
    if (!n.constraint) return;
    if (n.inSimulation) world->removeConstraint(n.constraint.get());
    n.constraint.reset();
    n.bodyA = n.bodyB = nullptr;
    n.inSimulation = false;
}

void PhysicsWorldImpl::breakJointsOf(const Rigidbody& body) {
    for (Joint* joint : joints) {
        const JointNative& n = *joint->native_;
        if (n.bodyA == &body || n.bodyB == &body) breakJoint(*joint);
    }
}

void PhysicsWorldImpl::refreshJoints() {
    if (!jointsDirty) return;
    jointsDirty = false;
    for (Joint* joint : joints) {
        JointNative& n = *joint->native_;
        Rigidbody* own = joint->getComponent<Rigidbody>();
        if (own && own->native_->world != this) own = nullptr;
        Rigidbody* other = joint->connectedBody_.get();
        const bool otherReady = other ? other->native_->world == this : !joint->hasConnectedBody_;
        if (!own || !otherReady || own == other) {
            breakJoint(*joint);
            continue;
        }
        if (n.constraint && (n.bodyA != own || n.bodyB != other)) breakJoint(*joint);
        if (!n.constraint) formJoint(*joint, *own, other);
        // A constraint between two bodies that do not move would only feed the solver zeros.
        const bool wanted = !own->isKinematic_ || (other && !other->isKinematic_);
        if (wanted && !n.inSimulation) {
            world->addConstraint(n.constraint.get(), !joint->enableCollision_);
            n.inSimulation = true;
        } else if (!wanted && n.inSimulation) {
            world->removeConstraint(n.constraint.get());
            n.inSimulation = false;
        }
    }
}

void PhysicsWorldImpl::formJoint(Joint& joint, Rigidbody& a, Rigidbody* b) {
    JointNative& n = *joint.native_;
    const Transform& t = joint.transform();
    // Bullet hinges turn about the frame's Z axis and cone-twists twist about its X axis.
    const glm::vec3 canonical = joint.type_ == JointType::Hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const float axisLength = glm::length(joint.axis_);
    const glm::vec3 axis = axisLength > 1e-6f ? joint.axis_ / axisLength : glm::vec3(1, 0, 0);
    const glm::quat frameRotation = t.rotation() * glm::rotation(canonical, axis);
    const btTransform frame(toBt(frameRotation), toBt(t.transformPoint(joint.anchor_)));

    auto poseOf = [](const Rigidbody& body) {
        const Transform& bt = body.transform();
        const glm::quat r = bt.rotation();
        return btTransform(toBt(r), toBt(bt.position() + r * body.native_->centerOfMass));
    };
    btRigidBody& bodyA = *a.native_->body;
    btRigidBody& bodyB = b ? *b->native_->body : btTypedConstraint::getFixedBody();
    const btTransform frameA = poseOf(a).inverse() * frame;
    const btTransform frameB = b ? poseOf(*b).inverse() * frame : frame;

    switch (joint.type_) {
        case JointType::Fixed:
            n.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, frameA, frameB);
            break;
        case JointType::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(bodyA, bodyB, frameA, frameB);
            if (joint.lowerLimit_ <= joint.upperLimit_) {
                hinge->setLimit(glm::radians(std::clamp(joint.lowerLimit_, -180.0f, 180.0f)),
                                glm::radians(std::clamp(joint.upperLimit_, -180.0f, 180.0f)));
            }
            n.constraint = std::move(hinge);
            break;
        }
        case JointType::ConeTwist: {
            auto cone = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
            cone->setLimit(glm::radians(std::clamp(joint.swing1_, 0.0f, 180.0f)),
                           glm::radians(std::clamp(joint.swing2_, 0.0f, 180.0f)),
                           glm::radians(std::clamp(joint.twist_, 0.0f, 180.0f)));
            n.constraint = std::move(cone);
            break;
        }
    }
    n.bodyA = &a;
    n.bodyB = b;
    n.inSimulation = false;
}

// ---- the step ----

inline bool PhysicsWorldImpl::movedThisStep(const btCollisionObject& object) const {
    switch (object.getUserIndex()) {
        case kKindCollider:
            return static_cast<const Collider*>(object.getUserPointer())->native_->movedStep == stepIndex;
        case kKindBody: {
            const RigidbodyNative& n = *static_cast<const Rigidbody*>(object.getUserPointer())->native_;
            return object.isActive() || n.movedStep == stepIndex;
        }
        default:
            return true;
    }
}

inline bool PhysicsWorldImpl::movedThisStep(const Collider& solid) const {
    const ColliderNative& n = *solid.native_;
    if (n.object) return movedThisStep(*n.object);
    return !n.owner || movedThisStep(*n.owner->native_->body);
}

void PhysicsWorldImpl::syncTransforms() {
    for (Collider* collider : colliders) {
        if (collider->native_->object && mayNeedSync(*collider)) syncCollider(*collider);
    }
    for (Rigidbody* body : bodies) {
        RigidbodyNative& n = *body->native_;
        const int layer = body->gameObject().layer();
        if (layer != n.layer) {
            n.layer = layer;
            n.body->setUserIndex2(layer);
            if (n.inSimulation) refilter(*n.body);
        }
        const Transform& t = body->transform();
        if (t.changeCount() == n.syncedChanges) continue;
        if (t.localToWorldMatrix() == n.syncedMatrix) {
            n.syncedChanges = t.changeCount();
            continue;
        }
        bool rescaled = false;
        for (const Collider* collider : n.colliders) {
            if (collider && glm::abs(collider->transform().lossyScale()) != collider->native_->shapeScale) {
                rescaled = true;
            }
        }
        n.movedStep = stepIndex;
        movedSomething = true;
        const bool resting = n.inSimulation && !body->isKinematic_ && atRest(*n.body);
        if (rescaled) {
            rebuildBody(*body);
        } else {
            placeBody(*body, t.position(), t.rotation(), true);
            n.syncedMatrix = t.localToWorldMatrix();
            n.syncedChanges = t.changeCount();
        }
        body->wake();
        if (body->isKinematic_ && n.inSimulation) n.body->activate(true);
        // Set down somewhere else, a resting body rests there too unless its first step there moves it.
        if (resting) n.body->setDeactivationTime(gDeactivationTime);
    }
}

// A body frozen on every axis with no speed cannot move: Bullet may put it to sleep at once instead of
// watching it rest for its usual two seconds. Its island still wakes it whenever something moving touches it.
void PhysicsWorldImpl::settleIfFrozen(Rigidbody& body) {
    btRigidBody& b = *body.native_->body;
    if (body.isKinematic_ || b.getActivationState() != ACTIVE_TAG) return;
    if (!b.getLinearFactor().fuzzyZero() || !b.getAngularFactor().fuzzyZero()) return;
    if (!b.getLinearVelocity().fuzzyZero() || !b.getAngularVelocity().fuzzyZero()) return;
    b.setDeactivationTime(std::max(b.getDeactivationTime(), gDeactivationTime));
}

void PhysicsWorldImpl::step(float dt) {
    if (!(dt > 0.0f)) return;
    syncTransforms();

    for (Rigidbody* body : bodies) {
        RigidbodyNative& n = *body->native_;
        if (!n.inSimulation) continue;
        if (n.hasMovePosition || n.hasMoveRotation) {
            const btTransform& pose = n.body->getWorldTransform();
            const glm::quat current = toGlm(pose.getRotation());
            const glm::quat rotation = n.hasMoveRotation ? n.moveRotation : current;
            const glm::vec3 position =
                n.hasMovePosition ? n.movePosition : toGlm(pose.getOrigin()) - current * n.centerOfMass;
            n.movedStep = stepIndex;
            movedSomething = true;
            // A kinematic body sweeps to its target, so what it meets is pushed with its speed.
            placeBody(*body, position, rotation, !body->isKinematic_,
                      false);  // the step refreshes its bounds
            discreteWorld(*world).markStale(*n.body);
            if (!body->isKinematic_) {
                n.hasMovePosition = n.hasMoveRotation = false;
                body->wake();
            } else {
                n.body->activate(true);
            }
        }
        n.stepVelocity = toGlm(n.body->getLinearVelocity());
        settleIfFrozen(*body);
    }
    const bool jointsChanged = jointsDirty;
    refreshJoints();
    if (membershipChanged) discreteWorld(*world).forgetFreshBounds();

    // With every body asleep and nothing moved or changed, Bullet's step would change nothing: the touches
    // and contacts of last step stand, and only their stays are reported.
    const bool quiet = !membershipChanged && !jointsChanged && !movedSomething && awakeBodyCount() == 0;
    movedSomething = false;
    if (!quiet) simulate(dt);
    detectTriggers();
    detectContacts();
    membershipChanged = false;
    ++stepIndex;  // what moves from here on, callbacks included, counts for the next step
    dispatchEvents();
}

void PhysicsWorldImpl::simulate(float dt) {
    world->stepSimulation(dt, 0, dt);

    for (Rigidbody* body : bodies) {
        RigidbodyNative& n = *body->native_;
        if (!n.inSimulation) continue;
        if (body->isKinematic_) {
            if (n.hasMovePosition || n.hasMoveRotation) writeBack(*body);
            n.hasMovePosition = n.hasMoveRotation = false;
        } else if (n.body->isActive() || (body->transform().changeCount() != n.syncedChanges &&
                                          body->transform().localToWorldMatrix() != n.syncedMatrix)) {
            // A sleeping child also snaps back when its moving parent has carried its transform along.
            writeBack(*body);
        }
    }
    if (!triggers.empty()) {
        for (Collider* trigger : triggers) {
            if (mayNeedSync(*trigger)) syncCollider(*trigger);
        }
        discreteWorld(*world).refreshAllBounds();
    }
}

template <typename Fn>
void PhysicsWorldImpl::forEachCandidate(const btVector3& aabbMin, const btVector3& aabbMax, Fn&& fn) {
    struct Collector : btDbvt::ICollide {
        Fn* fn;
        explicit Collector(Fn* f) : fn(f) {}
        void Process(const btDbvtNode* leaf) override {
            (*fn)(static_cast<const btCollisionObject*>(
                static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject));
        }
    };
    Collector collector(&fn);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : broadphase->m_sets) {
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, stack, collector);
    }
}

// What `trigger` notices of `other`, into the scratch list; false when the pair is not one it watches.
bool PhysicsWorldImpl::collectTouches(Collider& trigger, const btCollisionObject& other) {
    const ColliderNative& tn = *trigger.native_;
    if (!isDetecting(trigger)) return false;
    if (other.getUserIndex() == kKindBody) {
        const auto* body = static_cast<const Rigidbody*>(other.getUserPointer());
        if (body == tn.owner || !body->detectCollisions_ || body->native_->colliders.empty()) return false;
    } else if (other.getUserIndex() == kKindCollider) {
        const auto* collider = static_cast<const Collider*>(other.getUserPointer());
        const Rigidbody* owner = collider->native_->owner;
        if (!tn.owner && !owner) return false;  // static against static
        if (owner && (owner == tn.owner || !owner->detectCollisions_)) return false;
    } else {
        return false;
    }
    const btCollisionObject& object = *tn.object;
    btVector3 aabbMin;
    btVector3 aabbMax;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
    Touches touches;
    touchesBetween(object, aabbMin, aabbMax, isAxisAlignedBox(object), other, touches);
    const int layer = trigger.gameObject().layer();
    bool any = false;
    for (int i = 0; i < touches.count; ++i) {
        Collider* hit = colliderOf(&other, touches.index[i]);
        if (!hit || layersIgnored(layer, hit->gameObject().layer())) continue;
        triggerScratch.push_back(Pair{pairKey(tn.id, hit->native_->id), &trigger, hit});
        any = true;
    }
    return any;
}

// Copies last step's touches between the colliders of two objects that stayed as they were.
void PhysicsWorldImpl::keepTouches(const btCollisionObject& x, const btCollisionObject& y) {
    struct Colliders {
        Collider* const* first = nullptr;
        size_t count = 0;
        Collider* single = nullptr;
    };
    const auto collidersOf = [this](const btCollisionObject& object) {
        Colliders c;
        if (object.getUserIndex() == kKindBody) {
            const auto& list = bodyColliders(object);
            c.first = list.data();
            c.count = list.size();
        } else {
            c.single = static_cast<Collider*>(object.getUserPointer());
            c.count = 1;
        }
        return c;
    };
    Colliders xs = collidersOf(x);
    Colliders ys = collidersOf(y);
    if (xs.single) xs.first = &xs.single;
    if (ys.single) ys.first = &ys.single;
    const auto byKey = [](const Pair& p, uint64_t key) { return p.key < key; };
    for (size_t i = 0; i < xs.count; ++i) {
        for (size_t j = 0; j < ys.count; ++j) {
            const Collider* a = xs.first[i];
            const Collider* b = ys.first[j];
            if (!a || !b) continue;
            const uint64_t key = pairKey(a->native_->id, b->native_->id);
            const auto it = std::lower_bound(triggerPairs.begin(), triggerPairs.end(), key, byKey);
            if (it != triggerPairs.end() && it->key == key) triggerScratch.push_back(*it);
        }
    }
}

namespace {

bool anyStayListener(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->listensForTriggerStay()) return true;
    }
    return false;
}

// Whether a stay of this collider reaches anyone: most steps' events would be stays that nothing listens for.
bool hearsStays(const Collider& collider) {
    if (anyStayListener(collider.gameObject())) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && &body->gameObject() != &collider.gameObject() && anyStayListener(body->gameObject());
}

}  // namespace

void PhysicsWorldImpl::detectTriggers() {
    triggerScratch.clear();
    const auto triggerOf = [](const btCollisionObject* object) -> Collider* {
        if (object->getUserIndex() != kKindCollider || object->hasContactResponse()) return nullptr;
        return static_cast<Collider*>(object->getUserPointer());
    };
    const btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* x = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* y = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        Collider* tx = triggerOf(x);
        Collider* ty = triggerOf(y);
        if (!tx && !ty) continue;
        if (!membershipChanged && !movedThisStep(*x) && !movedThisStep(*y)) {
            keepTouches(*x, *y);
            continue;
        }
        if (tx && ty) {
            // Two triggers: seen from the earlier one when it watches the pair, else from the later one.
            if (tx->native_->id > ty->native_->id) {
                std::swap(tx, ty);
                std::swap(x, y);
            }
            if (!collectTouches(*tx, *y)) collectTouches(*ty, *x);
        } else if (tx) {
            collectTouches(*tx, *y);
        } else {
            collectTouches(*ty, *x);
        }
    }
    std::sort(triggerScratch.begin(), triggerScratch.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.a->native_->id < y.a->native_->id;
    });
    triggerScratch.erase(std::unique(triggerScratch.begin(), triggerScratch.end(),
                                     [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                         triggerScratch.end());

    // Both lists are sorted by key: walk them together.
    size_t i = 0;
    size_t j = 0;
    while (i < triggerScratch.size() || j < triggerPairs.size()) {
        const bool takeNew = j == triggerPairs.size() ||
                             (i < triggerScratch.size() && triggerScratch[i].key < triggerPairs[j].key);
        const bool takeOld = i == triggerScratch.size() ||
                             (j < triggerPairs.size() && triggerPairs[j].key < triggerScratch[i].key);
        if (takeNew) {
            const Pair& p = triggerScratch[i++];
            events.push_back(Event{kTriggerEnter, p.a, p.b, p.a->native_->id, p.b->native_->id, {}, {}, {}});
        } else if (takeOld) {
            const Pair& p = triggerPairs[j++];
            events.push_back(Event{kTriggerExit, p.a, p.b, p.a->native_->id, p.b->native_->id, {}, {}, {}});
        } else {
            // Keep last step's orientation of the pair so a trigger-trigger pair reports steadily.
            triggerScratch[i] = triggerPairs[j];
            const Pair& p = triggerScratch[i++];
            ++j;
            if (hearsStays(*p.a) || hearsStays(*p.b)) {
                events.push_back(
                    Event{kTriggerStay, p.a, p.b, p.a->native_->id, p.b->native_->id, {}, {}, {}});
            }
        }
    }
    std::swap(triggerPairs, triggerScratch);
}

void PhysicsWorldImpl::detectContacts() {
    // Bullet leaves the contacts between still objects as they were: so do we. Those stay in key order, and
    // only the pairs of what moved are read from the manifolds, sorted and merged in.
    contactScratch.clear();
    contactFresh.clear();
    if (!membershipChanged) {
        for (const Pair& p : contactPairs) {
            if (!movedThisStep(*p.a) && !movedThisStep(*p.b)) contactScratch.push_back(p);
        }
    }
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        if (!membershipChanged && !movedThisStep(*manifold->getBody0()) &&
            !movedThisStep(*manifold->getBody1())) {
            continue;
        }
        // Bullet keeps one manifold per pair of compound children, so its first touching point will do.
        const int points = manifold->getNumContacts();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            if (point.getDistance() > kTouchDistance) continue;
            Collider* a = colliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = colliderOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const glm::vec3 at = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            glm::vec3 normal = toGlm(point.m_normalWorldOnB);
            if (a->native_->id > b->native_->id) {
                std::swap(a, b);  // the earlier collider first, whatever Bullet's order
                normal = -normal;
            }
            contactFresh.push_back(Pair{pairKey(a->native_->id, b->native_->id), a, b, at, normal,
                                        static_cast<uint32_t>(contactFresh.size())});
            break;
        }
    }
    // The first point Bullet gave for a pair stands for it; stable_sort would allocate a buffer each step.
    std::sort(contactFresh.begin(), contactFresh.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    contactFresh.erase(std::unique(contactFresh.begin(), contactFresh.end(),
                                   [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                       contactFresh.end());
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    for (const Pair& p : contactFresh) {
        if (std::binary_search(contactPairs.begin(), contactPairs.end(), p, byKey)) continue;
        const Rigidbody* bodyA = p.a->native_->owner;
        const Rigidbody* bodyB = p.b->native_->owner;
        const glm::vec3 velocityA = bodyA ? bodyA->native_->stepVelocity : glm::vec3(0.0f);
        const glm::vec3 velocityB = bodyB ? bodyB->native_->stepVelocity : glm::vec3(0.0f);
        events.push_back(Event{kCollisionEnter, p.a, p.b, p.a->native_->id, p.b->native_->id, p.point,
                               p.normal, velocityB - velocityA});
    }
    contactPairs.resize(contactScratch.size() + contactFresh.size());
    std::merge(contactScratch.begin(), contactScratch.end(), contactFresh.begin(), contactFresh.end(),
               contactPairs.begin(), byKey);
}

// ---- callbacks ----

namespace {

// Calls `fn` on every live component of the object and of the body's object when that is another one, for
// as long as both colliders live and the object stays active. Callbacks may destroy anything.
template <typename Fn>
void forEachReceiver(Collider& self, const Ref<Collider>& other, Fn&& fn) {
    const Ref<Collider> selfRef(self);
    Rigidbody* body = self.attachedRigidbody();
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (body && &body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    const Ref<GameObject> refs[2] = {objects[0], objects[1]};
    for (const Ref<GameObject>& ref : refs) {
        for (size_t i = 0;; ++i) {
            GameObject* object = ref.get();
            if (!object || !selfRef || !other || goingAway(*object)) break;
            const auto& components = object->components();
            if (i >= components.size()) break;
            Component* component = components[i].get();
            if (component->isAlive()) fn(*component, *other.get());
        }
    }
}

}  // namespace

void PhysicsWorldImpl::sendTrigger(int kind, Collider& self, Collider& other) {
    forEachReceiver(self, Ref<Collider>(other), [kind](Component& c, Collider& o) {
        switch (kind) {
            case kTriggerEnter:
                c.onTriggerEnter(o);
                break;
            case kTriggerStay:
                if (c.listensForTriggerStay()) c.onTriggerStay(o);
                break;
            default:
                c.onTriggerExit(o);
                break;
        }
    });
}

void PhysicsWorldImpl::sendCollision(Collider& self, Collider& other, const Collision& collision) {
    forEachReceiver(self, Ref<Collider>(other),
                    [&collision](Component& c, Collider&) { c.onCollisionEnter(collision); });
}

void PhysicsWorldImpl::dispatchEvents() {
    auto stillPaired = [this](const Event& e) {
        const Collider* a = e.a.get();
        const Collider* b = e.b.get();
        if (!a || !b) return false;
        if (e.kind == kTriggerExit) return true;
        return a->native_->world == this && a->native_->id == e.idA && b->native_->world == this &&
               b->native_->id == e.idB;
    };
    // Nothing below adds events: removals during callbacks notify on their own.
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        if (!stillPaired(e)) continue;
        if (e.kind == kCollisionEnter) {
            Collider& a = *e.a.get();
            Collider& b = *e.b.get();
            const Collision forA{&b, b.attachedRigidbody(), e.point, e.normal, e.relativeVelocity};
            sendCollision(a, b, forA);
            if (!stillPaired(e)) continue;
            const Collision forB{&a, a.attachedRigidbody(), e.point, -e.normal, -e.relativeVelocity};
            sendCollision(b, a, forB);
        } else {
            sendTrigger(e.kind, *e.a.get(), *e.b.get());
            if (!stillPaired(e)) continue;
            sendTrigger(e.kind, *e.b.get(), *e.a.get());
        }
    }
    events.clear();
}

// ---- queries ----

namespace {

bool accepts(const Collider& collider, LayerMask mask, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore && collider.isTrigger()) return false;
    return mask.contains(collider.gameObject().layer());
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl* world;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const PhysicsWorldImpl* w, LayerMask m, QueryTriggerInteraction t)
        : world(w), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kKindCollider) {
            return accepts(*static_cast<const Collider*>(object->getUserPointer()), mask, triggers);
        }
        if (object->getUserIndex() != kKindBody) return false;
        // Only bodies with a collider the ray may hit are worth the shape test.
        for (const Collider* collider : world->bodyColliders(*object)) {
            if (collider && accepts(*collider, mask, triggers)) return true;
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hit = world->colliderOf(result.m_collisionObject, child);
        if (!hit || !accepts(*hit, mask, triggers) || result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hit;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

bool PhysicsWorldImpl::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        Debug::warning("Raycast with a coordinate that is not a number; it hits nothing");
        return false;
    }
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f) || world->getNumCollisionObjects() == 0) return false;
    const glm::vec3 unit = direction / length;
    float reach = maxDistance;
    if (std::isinf(reach)) {
        // Far enough to leave the world; a huge length would cost the hit point its precision.
        btVector3 worldMin;
        btVector3 worldMax;
        broadphase->getBroadphaseAabb(worldMin, worldMax);
        const glm::vec3 far =
            glm::max(glm::abs(toGlm(worldMin) - origin), glm::abs(toGlm(worldMax) - origin));
        reach = glm::length(far) + 1.0f;
    }
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    RayCallback callback(this, mask, triggers);
    world->rayTest(from, to, callback);
    if (!callback.collider) return false;
    hit.collider = callback.collider;
    hit.rigidbody = callback.collider->native_->owner;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toGlm(callback.normal));
    return true;
}

int PhysicsWorldImpl::awakeBodyCount() const {
    int awake = 0;
    for (const Rigidbody* body : bodies) {
        if (body->native_->inSimulation && body->native_->body->isActive()) ++awake;
    }
    return awake;
}

int PhysicsWorldImpl::overlap(btCollisionObject& probe, std::vector<Collider*>& results, LayerMask mask,
                              QueryTriggerInteraction triggers) {
    results.clear();
    btVector3 aabbMin;
    btVector3 aabbMax;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), aabbMin, aabbMax);
    const bool axisAligned = isAxisAlignedBox(probe);
    forEachCandidate(aabbMin, aabbMax, [&](const btCollisionObject* other) {
        if (other->getUserIndex() == kKindCollider) {
            if (!accepts(*static_cast<const Collider*>(other->getUserPointer()), mask, triggers)) return;
        } else if (other->getUserIndex() != kKindBody) {
            return;
        }
        Touches touches;
        touchesBetween(probe, aabbMin, aabbMax, axisAligned, *other, touches);
        for (int i = 0; i < touches.count; ++i) {
            Collider* hit = colliderOf(other, touches.index[i]);
            if (!hit || !accepts(*hit, mask, triggers)) continue;
            if (std::find(results.begin(), results.end(), hit) == results.end()) results.push_back(hit);
        }
    });
    return static_cast<int>(results.size());
}

// ---- the module ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    Profiler::Scope profile(ProfileCategory::Physics);
    impl_->step(dt);
}

void PhysicsWorld::beginUnload() {
    impl_->unloading = true;
}

int PhysicsWorld::bodyCount() const {
    return impl_->bodyCount();
}

int PhysicsWorld::awakeBodyCount() const {
    return impl_->awakeBodyCount();
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (!finite(gravity)) {
        Debug::warning("Gravity is not a number; keeping the old one");
        return;
    }
    impl_->setGravity(gravity);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->setLayerIgnored(layerA, layerB, ignore);
}

bool PhysicsWorld::isLayerCollisionIgnored(int layerA, int layerB) const {
    return impl_->layersIgnored(layerA, layerB);
}

void PhysicsWorld::syncTransforms() {
    impl_->syncTransforms();
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return impl_->raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                LayerMask mask, QueryTriggerInteraction triggers) {
    results.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        Debug::warning("Sphere overlap with a value that is not a number; it finds nothing");
        return 0;
    }
    btSphereShape shape(std::max(std::abs(radius), 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    return impl_->overlap(probe, results, mask, triggers);
}

int PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                             const glm::quat& orientation, std::vector<Collider*>& results, LayerMask mask,
                             QueryTriggerInteraction triggers) {
    results.clear();
    const glm::vec4 q(orientation.x, orientation.y, orientation.z, orientation.w);
    if (!finite(center) || !finite(halfExtents) || !std::isfinite(glm::dot(q, q)) ||
        glm::dot(q, q) < 1e-12f) {
        Debug::warning("Box overlap with a value that is not a number; it finds nothing");
        return 0;
    }
    btBoxShape shape(toBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(toBt(glm::normalize(orientation)), toBt(center)));
    return impl_->overlap(probe, results, mask, triggers);
}

}  // namespace engine
