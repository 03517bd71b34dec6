#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace hideaway {

// The see-through sphere on a followed character: it grows while a wall stands on the camera's line through
// the character and shrinks away once the line is clear.
class CommonWallMask : public engine::Component {
public:
    void SetParameters(engine::Transform* target, float sphereSize, float sphereAppearTime,
                       engine::Transform* camera, engine::LayerMask wallLayerMask);

    // Starts the per-frame check on this mask; a check already running is replaced.
    void StartWallsChecking();
    // The per-frame check itself, for callers that host it on the mask themselves.
    engine::Routine SeeThroughWallsUpdate();

    // Any wall on the line from the camera through the target, also beyond the target.
    static bool WallsInTheWay(const glm::vec3& cameraPosition, const glm::vec3& targetPosition,
                              engine::LayerMask wallLayerMask);
    // Anything the masks cut (walls, their trim, tall furniture) between the camera and the target's feet,
    // middle or head. Trim has no collider and tall furniture is no wall to the ray above, yet a door's
    // lintel or a tree's crown hides the character all the same.
    bool CutGeometryInTheWay(const glm::vec3& cameraPosition) const;

    bool WallsBlocking() const { return wallsBlocking; }
    bool IsScaling() const { return isRoutineRunning(sphereScaleRoutine); }
    engine::Transform* Target() const { return target.get(); }
    float SphereSize() const { return sphereSize; }
    float SphereAppearTime() const { return sphereAppearTime; }

private:
    void ScaleTowards(const glm::vec3& finalSize);
    engine::Routine ScaleSphere(glm::vec3 finalSize);

    engine::Ref<engine::Transform> target;
    float sphereSize = 5.0f;
    float sphereAppearTime = 0.2f;
    engine::LayerMask wallLayerMask;
    engine::Ref<engine::Transform> camera;
    engine::RoutineHandle sphereScaleRoutine;
    engine::RoutineHandle checkRoutine;
    bool wallsBlocking = false;
    // The level's pieces the masks cut, gathered when the check starts (the level stands still by then): each
    // the matrix that takes the world into its unit box, and a sphere round it to pass most of them by.
    struct CutBox {
        glm::mat4 toBox;
        glm::vec3 low, high;  // its bounds in the world, to pass by the boxes far off the line of sight
    };
    std::vector<CutBox> cutBoxes;
    // The last answer, kept while neither the camera nor the character moves: a hidden player stands still.
    glm::vec3 lastCamera{0.0f}, lastTarget{0.0f};
    bool lastCut = false, lastKnown = false;
    void GatherCutGeometry();
    bool CutGeometryInTheWayCached(const glm::vec3& cameraPosition);
};

}  // namespace hideaway
