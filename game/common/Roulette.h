#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hideaway {

// The roll animation: a marker runs round the spawn points ten times and stops under the hunter.
class Roulette : public engine::Component {
public:
    float rollTime = 0.1f;
    engine::Ref<engine::GameObject> rollMarker;
    engine::Ref<engine::GameObject> circle;
    float arrowUpscaleCoefficient = 1.3f;
    float arrowUpscaleTime = 0.1f;

    engine::Routine RollHunterSlot(int slot, std::vector<engine::Ref<engine::Transform>> positions);

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
