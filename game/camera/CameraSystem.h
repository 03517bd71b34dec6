#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/camera/ControllableCamera.h"
#include "game/camera/VirtualCamera.h"
#include "game/camera/VirtualCameraType.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Keeps exactly one of a level's virtual cameras active: the stages and the spawner ask for a type and, where
// needed, what to follow and what to look at.
class CameraSystem : public CurrentComponent<CameraSystem> {
public:
    CameraSystem() = default;
    CameraSystem(std::vector<engine::Ref<ControllableCamera>> cameras, VirtualCameraType defaultType);

    // Set up by the level builder.
    std::vector<engine::Ref<ControllableCamera>> vcameras;
    VirtualCameraType defaultCameraType = VirtualCameraType::Default;

    // Makes virtual cameras of the placements under the level's "Cameras" object and a system over them on
    // that object. Null, with a warning, when the level has no cameras.
    static CameraSystem* AttachToLevel(engine::GameObject& levelRoot);

    // Without a follow target the camera keeps the targets it had.
    void ActivateCamera(VirtualCameraType cameraType, engine::Transform* follow = nullptr,
                        engine::Transform* lookAt = nullptr);
    void ActivateDefaultCamera() { ActivateCamera(defaultCameraType, nullptr, nullptr); }
    VirtualCamera* GetVirtualCamera(VirtualCameraType cameraType) const;
    VirtualCamera* CurrentVirtualCamera() const;
    ControllableCamera* CurrentCamera() const { return currentCamera.get(); }

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    std::map<VirtualCameraType, engine::Ref<ControllableCamera>> searchCamera;
    engine::Ref<ControllableCamera> currentCamera;
};

}  // namespace hideaway
