// Trigger and collision callbacks, sent once the step is over, to objects that may destroy anything.

#include "engine/core/GameObject.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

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
    forEachReceiver(self, Ref<Collider>(other), [this, kind](Component& c, Collider& o) {
        switch (kind) {
            case kTriggerEnter:
                c.onTriggerEnter(o);
                break;
            case kTriggerStay:
                if (c.listensForTriggerStay()) {
                    c.onTriggerStay(o);
                    if (!c.listensForTriggerStay()) ++staysQuieted;
                }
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

}  // namespace engine
