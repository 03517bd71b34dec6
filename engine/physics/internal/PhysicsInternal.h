#pragma once

// Bullet behind the physics components. Only the physics module's own sources include this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsAllocator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A Bullet shape of the collider's volume under the given (absolute) scale, and that volume in cubic metres.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& shape, const glm::vec3& scale);
float shapeVolume(const ColliderShape& shape, const glm::vec3& scale);

// Asleep, or woken from sleep but not yet moving: such a body lies still where it is.
inline bool atRest(const btRigidBody& body) {
    return body.getActivationState() == ISLAND_SLEEPING || body.getDeactivationTime() >= gDeactivationTime;
}

// What a Bullet collision object stands for; kept in its user index.
enum NativeKind : int { kKindNone = 0, kKindCollider = 1, kKindBody = 2 };

struct ColliderNative {
    PhysicsWorldImpl* world = nullptr;  // set while the collider is in a world
    uint32_t id = 0;                    // unique within the world, fresh at every join
    Rigidbody* owner = nullptr;         // the body it belongs to, if any
    // Static solids and triggers have an object of their own; solids of a body are part of its shape.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    glm::mat4 syncedMatrix{0.0f};
    uint32_t syncedChanges = ~0u;  // the transform's change count when syncedMatrix was read
    glm::vec3 shapeScale{1.0f};
    uint32_t shapeScaleChanges = 0;  // the transform's scale change count when shapeScale was read
    int layer = 0;
    uint64_t movedStep = 0;  // the last step in which the world moved its object
    // Whether a stay of it reaches anyone, kept until the components of its object or of its body's object
    // change, it changes body, or one of the world's receivers stops listening.
    uint32_t staysVersion = 0;
    uint32_t staysBodyId = 0;
    uint32_t staysBodyVersion = 0;
    uint32_t staysQuieted = 0;
    bool staysKnown = false;
    bool staysHeard = false;
    // A trigger's bounds as the trigger pass found them in step boundsStep; it meets several objects a step.
    uint64_t boundsStep = 0;
    bool boundsAxisAligned = false;
    btVector3 boundsMin{0, 0, 0};
    btVector3 boundsMax{0, 0, 0};
};

struct RigidbodyNative {
    RigidbodyNative();

    PhysicsWorldImpl* world = nullptr;
    uint32_t id = 0;
    int depth = 0;  // parents are written back before their children
    btEmptyShape emptyShape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> colliders;  // by child index; null where one has left since the last rebuild
    glm::vec3 centerOfMass{0.0f};      // where the Bullet body sits in the object's frame
    glm::vec3 unitInertia{1.0f / 6.0f};
    glm::mat4 syncedMatrix{0.0f};
    uint32_t syncedChanges = ~0u;
    // The Bullet pose last written to the transform, while the transform has kept what was written.
    btTransform writtenPose;
    bool writtenValid = false;
    glm::vec3 stepVelocity{0.0f};
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool inSimulation = false;
    // A kinematic body that meets nothing stays out of Bullet: queries test it directly, at its synced pose.
    bool outOfBullet = false;
    int layer = 0;
    uint64_t movedStep = 0;  // the last step in which it was set somewhere by hand
    // Such a body's speed over its last move, worked out only when something asks for it: the limbs of
    // every animated character move each step, and nearly nothing reads their speed.
    bool motionPending = false;
    float motionStep = 0.0f;
    btTransform motionFrom;
    btTransform motionTo;
};

// The speed of the last move into the body's velocities, if that is still owed.
inline void settleMotion(RigidbodyNative& n) {
    if (!n.motionPending) return;
    n.motionPending = false;
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(n.motionFrom, n.motionTo, n.motionStep, linear, angular);
    n.body->setLinearVelocity(linear);
    n.body->setAngularVelocity(angular);
}

struct JointNative {
    PhysicsWorldImpl* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;  // null: held to the world
    bool inSimulation = false;
};

// The broadphase filter: body kinds by group bits, and the ignored layer pairs.
struct LayerPairFilter : btOverlapFilterCallback {
    const std::array<uint32_t, 32>* ignored = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The physics world of one scene. Its parts live in the physics module's sources, one idea each: setup,
// layer filter, collider, body and joint membership, the step, the trigger and contact passes, the callbacks
// and the queries.
struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // Membership, called by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider, bool notify = true);
    void colliderShapeChanged(Collider& collider);
    void colliderTriggerChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body,
                    bool silent = false);  // silent: from a destructor, touching no transform
    void bodyModeChanged(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void jointChanged(Joint& joint);

    // The step.
    void step(float dt);
    void syncTransforms();
    int bodyCount() const { return world->getNumCollisionObjects(); }
    int awakeBodyCount() const;
    bool anyBodyAwake() const;
    static bool awake(const Rigidbody* body);
    void setGravity(const glm::vec3& g);
    void setLayerIgnored(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const;

    // Queries.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);
    int overlap(btCollisionObject& probe, std::vector<Collider*>& results, LayerMask mask,
                QueryTriggerInteraction triggers);

    // Helpers shared by the parts of the world.
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    // The colliders a body's shape is made of, by child index; `object` must be a body.
    const std::vector<Collider*>& bodyColliders(const btCollisionObject& object) const;
    bool isDetecting(const Collider& collider) const;
    bool movedThisStep(const btCollisionObject& object) const;
    bool movedThisStep(const Collider& solid) const;
    static bool mayNeedSync(const Collider& collider);
    static bool shapeOutOfScale(const Collider& collider);
    static void recordShapeScale(Collider& collider);
    void refilter(btCollisionObject& object);
    void sendTrigger(int kind, Collider& self, Collider& other);

    // Setup (PhysicsWorldSetup.cpp) and the layer filter (LayerFilter.cpp).
    void registerContactAlgorithms();
    void reserveScratch();
    std::vector<Ref<Component>> membersMovedAway() const;
    void releaseMembers();
    static void rejoin(const std::vector<Ref<Component>>& movers);
    void refilterAll();

    // Colliders (ColliderMembership.cpp).
    Rigidbody* findOwner(const Collider& collider) const;
    void attach(Collider& collider, Rigidbody* owner);
    void enterSimulation(Collider& collider);
    void leaveSimulation(Collider& collider);
    void setTriggerOwner(Collider& trigger, Rigidbody* owner);
    void detachFromOwner(Collider& collider);
    void releaseCollider(Collider& collider);
    void syncCollider(Collider& collider);

    // Bodies (BodyMembership.cpp).
    struct BodyParts;
    void adoptColliders(Rigidbody& body);
    void rehome(const std::vector<Collider*>& orphans, bool silent);
    void rebuildBody(Rigidbody& body);
    void gatherParts(Rigidbody& body, BodyParts& parts);
    static btCollisionShape& assembleShape(RigidbodyNative& n, BodyParts& parts);
    void enterSimulation(Rigidbody& body);
    void leaveSimulation(Rigidbody& body);
    void leaveBroadphase(Rigidbody& body);
    void bringIntoBullet(Rigidbody& body);
    void saveQueryBodyMotion(float dt);

    // Joints (JointMembership.cpp).
    void refreshJoints();
    void refreshJoint(Joint& joint);
    void formJoint(Joint& joint, Rigidbody& a, Rigidbody* b);
    static btTransform jointFrame(const Joint& joint);
    static std::unique_ptr<btTypedConstraint> makeConstraint(const Joint& joint, btRigidBody& bodyA,
                                                             btRigidBody& bodyB, const btTransform& frameA,
                                                             const btTransform& frameB);
    void breakJoint(Joint& joint);
    void breakJointsOf(const Rigidbody& body);

    // The step (PhysicsWorldStep.cpp).
    void syncBodyLayer(Rigidbody& body);
    void syncBodyPose(Rigidbody& body);
    void applyMoves();
    void settleIfFrozen(Rigidbody& body);
    void simulate(float dt);  // Bullet's step and what follows it before the trigger and contact passes
    void writeBackMoved();
    void placeBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation, bool teleport,
                   bool refreshBounds = true);
    void writeBack(Rigidbody& body);

    // The trigger pass (TriggerDetection.cpp) and the contact pass (ContactDetection.cpp).
    void detectTriggers();
    void gatherTouches();
    void reportTouchChanges();
    void reportStays();
    bool collectTouches(Collider& trigger, const btCollisionObject& other);
    bool watches(const Collider& trigger, const btCollisionObject& other) const;
    bool hearsStays(Collider& collider);
    void keepTouches(const btCollisionObject& x, const btCollisionObject& y);
    void detectContacts();
    void readMovedContacts();
    void reportNewContacts();

    // Callbacks (PhysicsEvents.cpp) and queries (PhysicsQueries.cpp).
    void dispatchEvents();
    void sendCollision(Collider& self, Collider& other, const Collision& collision);
    float reachAcrossWorld(const glm::vec3& origin) const;
    template <typename Fn>
    void forEachCandidate(const btVector3& aabbMin, const btVector3& aabbMax, Fn&& fn);

    struct Pair {
        uint64_t key;
        Collider* a;  // the trigger, or the first of two solids
        Collider* b;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from b towards a
        uint32_t order = 0;      // as found, to keep sorting deterministic
    };
    enum EventKind : int { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter };
    struct Event {
        int kind;
        Ref<Collider> a;
        Ref<Collider> b;
        uint32_t idA;
        uint32_t idB;
        glm::vec3 point;
        glm::vec3 normal;
        glm::vec3 relativeVelocity;  // b's velocity minus a's
    };

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleOnBox;     // a capsule resting on a box
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxUnderCapsule;  // the same pair the other way round
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    LayerPairFilter filter;
    std::array<uint32_t, 32> ignoredLayers{};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    Scene* scene =
        nullptr;  // the scene of the first member; members moved to another scene go there at the end
    uint32_t nextId = 1;
    bool jointsDirty = false;
    bool unloading = false;
    // Pairs of objects that neither moved nor changed in a step keep last step's touches and contacts; any
    // change to membership, shapes, layers or modes has the next step test every pair again.
    uint64_t stepIndex = 1;
    bool membershipChanged = true;
    bool movedSomething = false;  // a collider or body was placed this step
    uint32_t staysQuieted = 0;    // how often a receiver of this world's stays has stopped listening

    std::vector<Collider*> colliders;  // in joining order
    // Those with a Bullet object of their own (static solids and triggers), in the same order: the only
    // ones a hand-made move reaches. Worked out again after any of them joins, leaves or gains or loses it.
    std::vector<Collider*> ownObjects;
    bool ownObjectsKnown = false;
    std::vector<Collider*> triggers;
    std::vector<Rigidbody*> bodies;       // parents before children
    std::vector<Rigidbody*> queryBodies;  // in the simulation but out of Bullet's world, in joining order
    std::vector<Joint*> joints;

    std::vector<Pair> triggerPairs, triggerScratch;
    std::vector<Pair> contactPairs, contactScratch, contactFresh;
    std::vector<Event> events;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

inline uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Destroyed, or deactivated: either way on its way out of the world.
inline bool goingAway(const GameObject& object) {
    return object.isDestroyed() || !object.activeInHierarchy();
}

// The helpers below run for every pair or member in every step; they are here to be inlined there.

inline bool PhysicsWorldImpl::layersIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((ignoredLayers[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

inline const std::vector<Collider*>& PhysicsWorldImpl::bodyColliders(const btCollisionObject& object) const {
    return static_cast<const Rigidbody*>(object.getUserPointer())->native_->colliders;
}

inline Collider* PhysicsWorldImpl::colliderOf(const btCollisionObject* object, int childIndex) const {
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

inline bool PhysicsWorldImpl::isDetecting(const Collider& collider) const {
    const Rigidbody* owner = collider.native_->owner;
    return !owner || owner->detectCollisions_;
}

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

// Most colliders neither moved nor changed layer since the last step: that much is told without a call.
// Whether the collider's shape no longer has its transform's scale; its scale change count spares the
// compare when no scale on its chain changed.
inline bool PhysicsWorldImpl::shapeOutOfScale(const Collider& collider) {
    ColliderNative& n = *collider.native_;
    const Transform& t = collider.transform();
    if (t.scaleChangeCount() == n.shapeScaleChanges) return false;
    if (glm::abs(t.lossyScale()) != n.shapeScale) return true;
    n.shapeScaleChanges = t.scaleChangeCount();
    return false;
}

inline void PhysicsWorldImpl::recordShapeScale(Collider& collider) {
    ColliderNative& n = *collider.native_;
    const Transform& t = collider.transform();
    n.shapeScale = glm::abs(t.lossyScale());
    n.shapeScaleChanges = t.scaleChangeCount();
}

inline bool PhysicsWorldImpl::mayNeedSync(const Collider& collider) {
    const ColliderNative& n = *collider.native_;
    const GameObject& object = collider.gameObject();
    return object.transform().changeCount() != n.syncedChanges || object.layer() != n.layer;
}

}  // namespace engine
