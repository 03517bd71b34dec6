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
    const engine::Ref<engine::Transform> target(tail);
    const glm::vec3 settled = unitScale;
    engine::tweenLocalScale(*tail, unitScale * GrowOvershoot, GrowDuration).onComplete([target, settled] {
        if (engine::Transform* t = target.get()) engine::tweenLocalScale(*t, settled, SettleDuration);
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
