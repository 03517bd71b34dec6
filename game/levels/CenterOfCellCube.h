#pragma once

#include "engine/core/Component.h"

namespace hideaway {

// A trigger volume that pins whatever is inside it to its centre, upright and at rest.
class CenterOfCellCube : public engine::Component {
public:
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Pin(engine::Collider& other);
};

}  // namespace hideaway
