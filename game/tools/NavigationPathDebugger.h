#pragma once

#include "engine/core/Component.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"

namespace hideaway {

// Draws the path of the navigation agent on its own object with the line renderer beside it.
class NavigationPathDebugger : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::NavMeshAgent> agent;
};

}  // namespace hideaway
