#include "engine/physics/internal/ContactAlgorithms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include "engine/physics/internal/PhysicsConstants.h"
#include "engine/physics/internal/ShapeOverlap.h"

namespace engine {

namespace {

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }

    // Most pairs of a step need no test: a trigger, or two objects asleep. Bullet reaches each of them
    // through a callback, a function pointer and needsCollision; this walks the pairs in the same order,
    // turns those away first, and tests the rest as Bullet's own near callback does.
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        if (getNearCallback() != &btCollisionDispatcher::defaultNearCallback ||
            info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
            info.m_deterministicOverlappingPairs) {
            btCollisionDispatcher::dispatchAllCollisionPairs(cache, info, dispatcher);
            return;
        }
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
            if (!a->isActive() && !b->isActive()) continue;
            if (!needsCollision(a, b)) continue;
            const btCollisionObjectWrapper wrapA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(),
                                                 -1, -1);
            const btCollisionObjectWrapper wrapB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(),
                                                 -1, -1);
            if (!pair.m_algorithm)
                pair.m_algorithm = findAlgorithm(&wrapA, &wrapB, nullptr, BT_CONTACT_POINT_ALGORITHMS);
            if (!pair.m_algorithm) continue;
            btManifoldResult result(&wrapA, &wrapB);
            pair.m_algorithm->processCollision(&wrapA, &wrapB, info, &result);
        }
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

// Deeper than this, Bullet pushes a body out of what it sank into apart from its speed (split impulses), and
// a box's four corners get it out where one contact in their middle would lose out to its other contacts.
constexpr btScalar kShallow = 0.04f;

// How far past the point where a quick bound says two shapes are apart they must be for it to decide without
// the exact test: far more than the rounding of either.
constexpr btScalar kClearMargin = 1e-3f;

class TouchingBoxBoxAlgorithm : public ManifoldAlgorithm {
public:
    using ManifoldAlgorithm::ManifoldAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (!manifold_) return;
        result->setPersistentManifold(manifold_);
        if (restingOn(*b, *a, true, result) || restingOn(*a, *b, false, result)) return;
        if (apart(*a, *b)) {
            // Bullet's test of boxes that far apart finds no contacts: only the old points are weighed again.
            result->refreshContactPoints();
            return;
        }
        touchingContacts(*a, *b, info, result);
    }

    // Whether a face of one box, grown as touchingContacts grows them, has the other wholly beyond it by a
    // clear margin: the first six axes Bullet's box-box test looks along, any of which ends it without
    // contacts.
    static bool apart(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
        const btVector3 growth(grow, grow, grow);
        const btVector3 ha =
            static_cast<const btBoxShape*>(a.getCollisionShape())->getHalfExtentsWithMargin() + growth;
        const btVector3 hb =
            static_cast<const btBoxShape*>(b.getCollisionShape())->getHalfExtentsWithMargin() + growth;
        const btMatrix3x3& ra = a.getWorldTransform().getBasis();
        const btMatrix3x3& rb = b.getWorldTransform().getBasis();
        const btVector3 d = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        btMatrix3x3 r;  // B's axes in A's frame, made absolute
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) r[i][j] = std::abs(ra.getColumn(i).dot(rb.getColumn(j)));
        }
        for (int i = 0; i < 3; ++i) {
            const btScalar reachA = ha[i] + r[i][0] * hb[0] + r[i][1] * hb[1] + r[i][2] * hb[2];
            if (std::abs(d.dot(ra.getColumn(i))) > reachA + kClearMargin) return true;
            const btScalar reachB = hb[i] + r[0][i] * ha[0] + r[1][i] * ha[1] + r[2][i] * ha[2];
            if (std::abs(d.dot(rb.getColumn(i))) > reachB + kClearMargin) return true;
        }
        return false;
    }

    // Bullet's box-box test on both boxes grown by half the touching distance.
    static void touchingContacts(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                                 const btDispatcherInfo& info, btManifoldResult* result) {
        const auto& boxA = *static_cast<const btBoxShape*>(a.getCollisionShape());
        const auto& boxB = *static_cast<const btBoxShape*>(b.getCollisionShape());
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
        input.m_transformA = a.getWorldTransform();
        input.m_transformB = b.getWorldTransform();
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
        if (lowest >= -kShallow && cannotTurn(*box.getCollisionObject()) &&
            cannotTurn(*base.getCollisionObject())) {
            restOnMiddle(box, tx * btVector3(0.0f, down, 0.0f), down, top, baseIsB, result);
        } else if (!refreshInPlace(box, corners, hx, down, top, result)) {
            addCornerContacts(corners, top, baseIsB, result);
        }
        return true;
    }

    // Fixed, or a body of one part that nothing can turn (a walking prop, a prop settled at its spot). The
    // contacts of a body's other parts would share its pushes with the one under the middle.
    static bool cannotTurn(const btCollisionObject& object) {
        if (object.isStaticOrKinematicObject()) return true;
        const btRigidBody* body = btRigidBody::upcast(&object);
        if (!body || !body->getAngularFactor().fuzzyZero()) return false;
        const btCollisionShape* shape = body->getCollisionShape();
        return !shape->isCompound() || static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 1;
    }

    // Between two bodies neither of which can turn, the corners' contacts of a box lying shallow on the other
    // push along the same line and no corner's push differs from another's: one contact under the middle of
    // the underside holds the box as the four would, with a quarter of the solver's rows. It is moved in
    // place while it stays the only point.
    static void restOnMiddle(const btCollisionObjectWrapper& box, const btVector3& middle, float down,
                             float top, bool baseIsB, btManifoldResult* result) {
        constexpr float kSame = 1e-3f;
        btPersistentManifold* manifold = result->getPersistentManifold();
        const bool boxIsA = manifold->getBody0() == box.getCollisionObject();
        const float depth = middle.y() - top;
        const btVector3 onBase(middle.x(), top, middle.z());
        if (manifold->getNumContacts() == 1 && depth <= kTouchDistance) {
            btManifoldPoint& point = manifold->getContactPoint(0);
            // Where the point sits on the box itself, which may be a part off its body's centre.
            const btVector3 local = box.getWorldTransform().invXform(
                boxIsA ? manifold->getBody0()->getWorldTransform()(point.m_localPointA)
                       : manifold->getBody1()->getWorldTransform()(point.m_localPointB));
            if (std::abs(local.x()) <= kSame && std::abs(local.z()) <= kSame &&
                std::abs(local.y() - down) <= kSame) {
                point.m_positionWorldOnA = boxIsA ? middle : onBase;
                point.m_positionWorldOnB = boxIsA ? onBase : middle;
                point.m_localPointA =
                    manifold->getBody0()->getWorldTransform().invXform(point.m_positionWorldOnA);
                point.m_localPointB =
                    manifold->getBody1()->getWorldTransform().invXform(point.m_positionWorldOnB);
                point.m_normalWorldOnB = btVector3(0.0f, boxIsA ? 1.0f : -1.0f, 0.0f);
                point.m_distance1 = depth;
                ++point.m_lifeTime;
                return;
            }
        }
        // Corners kept from when the box could still turn would push on beside the middle.
        manifold->clearManifold();
        if (depth <= kTouchDistance) {
            result->addContactPoint(btVector3(0.0f, baseIsB ? 1.0f : -1.0f, 0.0f), baseIsB ? onBase : middle,
                                    depth);
        }
        result->refreshContactPoints();
    }

    static void addCornerContacts(const btVector3 (&corners)[4], float top, bool baseIsB,
                                  btManifoldResult* result) {
        const btVector3 normal(0.0f, baseIsB ? 1.0f : -1.0f, 0.0f);  // from B towards A
        for (const btVector3& corner : corners) {
            const float depth = corner.y() - top;
            if (depth > kTouchDistance) continue;
            result->addContactPoint(normal, baseIsB ? btVector3(corner.x(), top, corner.z()) : corner, depth);
        }
        result->refreshContactPoints();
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
        int pointCorner[4];
        if (!matchCorners(*manifold, boxIsA, corners, hx, down, top, pointCorner)) return false;
        moveToCorners(*manifold, boxIsA, corners, pointCorner, top);
        return true;
    }

    // Which corner each manifold point stands for, in `pointCorner`; false when a point is none of them.
    static bool matchCorners(const btPersistentManifold& manifold, bool boxIsA, const btVector3 (&corners)[4],
                             const btVector3& hx, float down, float top, int (&pointCorner)[4]) {
        constexpr float kSame = 1e-3f;
        const int points = manifold.getNumContacts();
        int taken = 0;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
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
        return true;
    }

    static void moveToCorners(btPersistentManifold& manifold, bool boxIsA, const btVector3 (&corners)[4],
                              const int (&pointCorner)[4], float top) {
        const btTransform& t0 = manifold.getBody0()->getWorldTransform();
        const btTransform& t1 = manifold.getBody1()->getWorldTransform();
        const btVector3 normal(0.0f, boxIsA ? 1.0f : -1.0f, 0.0f);  // on B, towards A
        const int points = manifold.getNumContacts();
        for (int k = 0; k < points; ++k) {
            btManifoldPoint& point = manifold.getContactPoint(k);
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
        const btVector3 from = tb.invXform(tc(-axis));
        const btVector3 to = tb.invXform(tc(axis));
        // The gap between the box and the segment's bounds is never more than the segment's own distance; by
        // a clear margin past the reach it settles the question without the search.
        btScalar gap2 = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar gap = std::max(
                {btScalar(0), std::min(from[i], to[i]) - half[i], -half[i] - std::max(from[i], to[i])});
            gap2 += gap * gap;
        }
        const btScalar clear = reach + kClearMargin;
        if (gap2 > clear * clear) return true;
        return !segmentBoxWithin(from, to, half, reach * reach);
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

}  // namespace

std::unique_ptr<btCollisionDispatcher> makeDispatcher(btCollisionConfiguration* configuration) {
    return std::make_unique<Dispatcher>(configuration);
}

btCollisionAlgorithmCreateFunc* touchingBoxBoxFunc() {
    return &touchingBoxBox;
}

std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleOnBoxFunc(btCollisionAlgorithmCreateFunc* general) {
    auto func = std::make_unique<CapsuleOnBoxAlgorithm::CreateFunc>();
    func->general = general;
    return func;
}

}  // namespace engine
