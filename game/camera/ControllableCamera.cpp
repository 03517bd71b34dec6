#include "game/camera/ControllableCamera.h"

#include "engine/core/GameObject.h"

namespace hideaway {

void ControllableCamera::awake() {
    virtualCamera = getComponent<hideaway::VirtualCamera>();
}

hideaway::VirtualCamera* ControllableCamera::VirtualCamera() const {
    // A system that wakes before its cameras (a level built in one go) may ask before awake.
    if (!virtualCamera) virtualCamera = getComponent<hideaway::VirtualCamera>();
    return virtualCamera.get();
}

}  // namespace hideaway
