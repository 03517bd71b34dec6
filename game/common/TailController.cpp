#include "game/common/TailController.h"

#include "engine/tween/Tween.h"

namespace hideaway {

void TailController::PickTail() {
    tailState = true;
    GrowTail(true);
    EventOnTailPicked.raise();
}

void TailController::DropTail() {
    tailState = false;
    GrowTail(false);
    EventOnTailDropped.raise();
}

void TailController::SetTail(bool state) {
    tailState = state;
    GrowTail(state);
}

void TailController::GrowTail(bool fromZero) {
    engine::Transform* tail = tailObject.get();
    if (!tail) return;
    engine::killTweensOf(*tail);
    if (!fromZero) {
        engine::tweenLocalScale(*tail, glm::vec3(0.0f), ShrinkDuration);
        return;
    }
    // Linked to this controller, the grow ends without its callback if the controller goes first, so the
    // callback may hold a plain `this`: a capture that small fits inside the callback, and a tail picked up
    // mid-chase allocates nothing.
    engine::tweenLocalScale(*tail, unitScale * GrowOvershoot, GrowDuration).setLink(*this).onComplete([this] {
        if (engine::Transform* t = tailObject.get()) engine::tweenLocalScale(*t, unitScale, SettleDuration);
    });
}

void TailController::onDisable() {
    if (tailState) return;
    if (engine::Transform* tail = tailObject.get()) {
        engine::killTweensOf(*tail);
        tail->setLocalScale(glm::vec3(0.0f));
    }
}

}  // namespace hideaway
