#pragma once

// Bullet behind the physics components. Only the physics module's own sources include this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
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
    int layer = 0;
    uint64_t movedStep = 0;  // the last step in which the world moved its object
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
    glm::vec3 stepVelocity{0.0f};
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool inSimulation = false;
    int layer = 0;
    uint64_t movedStep = 0;  // the last step in which it was set somewhere by hand
};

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
    void bodyMassChanged(Rigidbody& body);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    void jointChanged(Joint& joint);

    // The step.
    void step(float dt);
    void syncTransforms();
    int bodyCount() const { return world->getNumCollisionObjects(); }
    int awakeBodyCount() const;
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
    void rebuildBody(Rigidbody& body);
    void placeBody(Rigidbody& body, const glm::vec3& position, const glm::quat& rotation, bool teleport,
                   bool refreshBounds = true);
    void writeBack(Rigidbody& body);
    void settleIfFrozen(Rigidbody& body);
    static bool mayNeedSync(const Collider& collider);
    void simulate(float dt);  // Bullet's step and what follows it before the trigger and contact passes
    void enterSimulation(Rigidbody& body);
    void leaveSimulation(Rigidbody& body);
    void enterSimulation(Collider& collider);
    void setTriggerOwner(Collider& trigger, Rigidbody* owner);
    bool collectTouches(Collider& trigger, const btCollisionObject& other);
    bool movedThisStep(const btCollisionObject& object) const;
    bool movedThisStep(const Collider& solid) const;
    void keepTouches(const btCollisionObject& x, const btCollisionObject& y);
    void leaveSimulation(Collider& collider);
    Rigidbody* findOwner(const Collider& collider) const;
    void attach(Collider& collider, Rigidbody* owner);
    void detachFromOwner(Collider& collider);
    void syncCollider(Collider& collider);
    void refreshJoints();
    void formJoint(Joint& joint, Rigidbody& a, Rigidbody* b);
    void breakJoint(Joint& joint);
    void breakJointsOf(const Rigidbody& body);
    void refilter(btCollisionObject& object);
    void detectTriggers();
    void detectContacts();
    void dispatchEvents();
    void sendTrigger(int kind, Collider& self, Collider& other);
    void sendCollision(Collider& self, Collider& other, const Collision& collision);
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

    std::vector<Collider*> colliders;  // in joining order
    std::vector<Collider*> triggers;
    std::vector<Rigidbody*> bodies;  // parents before children
    std::vector<Joint*> joints;

    std::vector<Pair> triggerPairs, triggerScratch;
    std::vector<Pair> contactPairs, contactScratch, contactFresh;
    std::vector<Event> events;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace engine
