#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace hideaway {

class Prop;

// A box trigger in front of the hunter that tells the bot brain once when its chosen prop has come within
// reach. Slimmer than the punch box, so that a prop it reports is surely inside the punch.
class PropInRangeTester : public engine::Component {
public:
    static constexpr float DownscaleCoefficient = 0.7f;

    engine::Ref<engine::BoxCollider> collider;  // set up by the template

    // Ignored for no prop. Otherwise watches for that prop, with the box switched on.
    void SetTargetProp(Prop* prop);
    // The box in the hunter's scaled space: its centre and size divided by the scale, x and z slimmed.
    void SetColliderSize(const glm::vec3& center, const glm::vec3& size, float scale);

    bool PropIsInRange() const { return propIsInRange; }
    Prop* CurrentProp() const { return currentProp.get(); }

    void onTriggerEnter(engine::Collider& other) override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    engine::Ref<Prop> currentProp;
    bool propIsInRange = false;
};

}  // namespace hideaway
