// The trigger pass: which colliders are inside which triggers after a step, and the enters, stays and exits
// that makes.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternal.h"
#include "engine/physics/internal/ShapeOverlap.h"

namespace engine {

namespace {

bool anyStayListener(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->listensForTriggerStay()) return true;
    }
    return false;
}

// Whether a stay of this collider reaches anyone: most steps' events would be stays that nothing listens for.
bool anyoneHearsStays(const Collider& collider) {
    if (anyStayListener(collider.gameObject())) return true;
    const Rigidbody* body = collider.attachedRigidbody();
    return body && &body->gameObject() != &collider.gameObject() && anyStayListener(body->gameObject());
}

}  // namespace

// Asked for every touching pair in every step; the components behind a collider seldom change.
bool PhysicsWorldImpl::hearsStays(Collider& collider) {
    ColliderNative& n = *collider.native_;
    if (n.world != this) return anyoneHearsStays(collider);
    const uint32_t version = collider.gameObject().componentsVersion();
    const Rigidbody* body = n.owner;
    if (body && &body->gameObject() == &collider.gameObject()) body = nullptr;
    const uint32_t bodyId = body ? body->native_->id : 0;
    const uint32_t bodyVersion = body ? body->gameObject().componentsVersion() : 0;
    if (!n.staysKnown || n.staysVersion != version || n.staysBodyId != bodyId ||
        n.staysBodyVersion != bodyVersion || n.staysQuieted != staysQuieted) {
        n.staysKnown = true;
        n.staysVersion = version;
        n.staysBodyId = bodyId;
        n.staysBodyVersion = bodyVersion;
        n.staysQuieted = staysQuieted;
        n.staysHeard = anyoneHearsStays(collider);
    }
    return n.staysHeard;
}

void PhysicsWorldImpl::detectTriggers() {
    triggerScratch.clear();
    gatherTouches();
    std::sort(triggerScratch.begin(), triggerScratch.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.a->native_->id < y.a->native_->id;
    });
    triggerScratch.erase(std::unique(triggerScratch.begin(), triggerScratch.end(),
                                     [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                         triggerScratch.end());
    reportTouchChanges();
    std::swap(triggerPairs, triggerScratch);
}

// Every touch of a trigger now, into the scratch list: tested where something moved, kept from last step
// where nothing did.
void PhysicsWorldImpl::gatherTouches() {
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
}

// Enters for the new touches, exits for the ended ones and stays for the rest, both lists sorted by key.
void PhysicsWorldImpl::reportTouchChanges() {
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
}

// The stays of last step's touches, which all stand, in the order the full pass would give them.
void PhysicsWorldImpl::reportStays() {
    for (const Pair& p : triggerPairs) {
        if (hearsStays(*p.a) || hearsStays(*p.b)) {
            events.push_back(Event{kTriggerStay, p.a, p.b, p.a->native_->id, p.b->native_->id, {}, {}, {}});
        }
    }
}

// What `trigger` notices of `other`, into the scratch list; false when the pair is not one it watches.
bool PhysicsWorldImpl::collectTouches(Collider& trigger, const btCollisionObject& other) {
    if (!watches(trigger, other)) return false;
    ColliderNative& tn = *trigger.native_;
    const btCollisionObject& object = *tn.object;
    // Nothing moves during the pass.
    if (tn.boundsStep != stepIndex) {
        tn.boundsStep = stepIndex;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), tn.boundsMin, tn.boundsMax);
        tn.boundsAxisAligned = isAxisAlignedBox(object);
    }
    Touches touches;
    touchesBetween(object, tn.boundsMin, tn.boundsMax, tn.boundsAxisAligned, other, touches);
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

// Whether the trigger notices `other` at all: not while it detects nothing, nor its own body, nor what
// detects no collisions, nor static against static.
bool PhysicsWorldImpl::watches(const Collider& trigger, const btCollisionObject& other) const {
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
    return true;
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

}  // namespace engine
