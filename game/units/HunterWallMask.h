#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace hideaway {

// The first wall mask, kept for scenes built around it: it watches its own position and scales its own
// sphere, without minding the scale of whatever carries it. Nothing in the round starts it; CommonWallMask
// replaced it.
class HunterWallMask : public engine::Component {
public:
    // Looked up at creation when the scene builder gave none.
    static constexpr const char* MainCameraName = "Main Camera";

    void awake() override;
    engine::Routine SeeThroughWallsUpdate();

    engine::Ref<engine::Transform> visibleSphere;
    float sphereSize = 1.0f;
    float sphereAppearTime = 1.0f;
    engine::Ref<engine::Transform> camera;

    bool WallsBlocking() const { return wallsBlocking; }

private:
    engine::Routine ScaleSphere(glm::vec3 finalSize);

    engine::LayerMask wallLayerMask;
    engine::RoutineHandle sphereScaleRoutine;
    bool wallsBlocking = false;
};

}  // namespace hideaway
