#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/VirtualCamera.h"
#include "game/camera/VirtualCameraType.h"

namespace hideaway {

// Tags a level's virtual camera with the situation it is for.
class ControllableCamera : public engine::Component {
public:
    ControllableCamera() = default;
    explicit ControllableCamera(VirtualCameraType type) : cameraType(type) {}

    VirtualCameraType cameraType = VirtualCameraType::Default;

    VirtualCameraType CameraType() const { return cameraType; }
    // The virtual camera on the same object.
    hideaway::VirtualCamera* VirtualCamera() const;

    void awake() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    mutable engine::Ref<hideaway::VirtualCamera> virtualCamera;
};

}  // namespace hideaway
