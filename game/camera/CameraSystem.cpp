#include "game/camera/CameraSystem.h"

#include "engine/core/Debug.h"
#include "game/levels/CameraPlacement.h"

namespace hideaway {

CameraSystem::CameraSystem(std::vector<engine::Ref<ControllableCamera>> cameras,
                           VirtualCameraType defaultType)
    : vcameras(std::move(cameras)), defaultCameraType(defaultType) {}

void CameraSystem::awake() {
    CurrentMonobehaviour<CameraSystem>::awake();
    for (const engine::Ref<ControllableCamera>& camera : vcameras) {
        if (!camera) continue;
        camera->gameObject().setActive(false);
        auto [it, added] = searchCamera.emplace(camera->CameraType(), camera);
        if (!added) {
            engine::Debug::warning(engine::str("CameraSystem: a second ", ToString(camera->CameraType()),
                                               " camera (", camera->gameObject().name(), ") is left out"));
        }
    }
    ActivateDefaultCamera();
}

void CameraSystem::ActivateCamera(VirtualCameraType cameraType, engine::Transform* follow,
                                  engine::Transform* lookAt) {
    auto it = searchCamera.find(cameraType);
    ControllableCamera* next = it != searchCamera.end() ? it->second.get() : nullptr;
    if (!next) {
        // The view stays as it was rather than going black.
        engine::Debug::error(engine::str("CameraSystem: no ", ToString(cameraType), " camera in this level"));
        return;
    }
    if (ControllableCamera* current = currentCamera.get()) current->gameObject().setActive(false);
    currentCamera = engine::Ref<ControllableCamera>(next);
    if (follow) {
        if (VirtualCamera* v = next->VirtualCamera()) {
            v->SetFollow(follow);
            v->SetLookAt(lookAt ? lookAt : follow);
        }
    }
    next->gameObject().setActive(true);
}

VirtualCamera* CameraSystem::GetVirtualCamera(VirtualCameraType cameraType) const {
    auto it = searchCamera.find(cameraType);
    return it != searchCamera.end() && it->second ? it->second->VirtualCamera() : nullptr;
}

VirtualCamera* CameraSystem::CurrentVirtualCamera() const {
    return currentCamera ? currentCamera->VirtualCamera() : nullptr;
}

CameraSystem* CameraSystem::AttachToLevel(engine::GameObject& levelRoot) {
    engine::Transform* group = levelRoot.transform().find("Cameras");
    if (!group) {
        engine::Debug::warning(engine::str("Level ", levelRoot.name(), ": no cameras, the view stays put"));
        return nullptr;
    }
    std::vector<engine::Ref<ControllableCamera>> cameras;
    for (engine::Transform* child : group->children()) {
        engine::GameObject& object = child->gameObject();
        const auto* placement = object.getComponent<CameraPlacement>();
        if (!placement) continue;
        const std::optional<VirtualCameraType> type = ParseVirtualCameraType(placement->type);
        if (!type) {
            engine::Debug::warning(engine::str("Level ", levelRoot.name(), ": camera type \"",
                                               placement->type, "\" is unknown and left out"));
            continue;
        }
        auto& virtualCamera = object.addComponent<VirtualCamera>();
        virtualCamera.framing = DefaultFraming(*type);
        if (placement->usesOffset) virtualCamera.framing.followOffset = placement->offset;
        cameras.emplace_back(&object.addComponent<ControllableCamera>(*type));
    }
    return &group->gameObject().addComponent<CameraSystem>(std::move(cameras), VirtualCameraType::Default);
}

}  // namespace hideaway
