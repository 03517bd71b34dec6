#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hideaway {

// The tail on a tails player's back: whether the unit carries one, and the model that grows or shrinks with
// it. Picking and dropping are announced; a plain set (the team at the start of a round) is not.
class TailController : public engine::Component {
public:
    static constexpr float GrowOvershoot = 1.3f;
    static constexpr float GrowDuration = 0.15f;
    static constexpr float SettleDuration = 0.11f;
    static constexpr float ShrinkDuration = 0.2f;

    // Set up by the template.
    engine::Ref<engine::Transform> tailObject;
    glm::vec3 unitScale{1.0f};  // the grown tail's local scale

    engine::Event<> EventOnTailPicked;
    engine::Event<> EventOnTailDropped;

    bool TailState() const { return tailState; }

    void PickTail();
    void DropTail();
    void SetTail(bool state);

    // A stunned unit's controller is off: a tail it has just lost is gone at once, not shrinking.
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void GrowTail(bool fromZero);

    bool tailState = false;
};

}  // namespace hideaway
