/*
 * Builds a level's cameras and switches between them by type. AttachToLevel turns each known
 * placement under "Cameras" into a virtual camera with a type tag and hands the list to a new
 * CameraSystem. Its awake indexes the list by type and turns on the default. From then on
 * ActivateCamera moves the active flag from one camera's object to the next, and currentCamera
 * remembers which one holds it.
 */
#include "game/camera/CameraSystem.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "game/camera/GroupFraming.h"
#include "game/levels/CameraPlacement.h"
#include "game/levels/Level.h"
#include "game/levels/SpawnerLayout.h"

namespace hideaway {

CameraSystem::CameraSystem(std::vector<engine::Ref<ControllableCamera>> cameras,
                           VirtualCameraType defaultType)
    : vcameras(std::move(cameras)), defaultCameraType(defaultType) {}

void CameraSystem::awake() {
    CurrentComponent<CameraSystem>::awake();
    for (const engine::Ref<ControllableCamera>& camera : vcameras) {
        if (!camera) continue;
        // Switched off before the duplicate check, so a camera that is left out does not stay
        // active beside the chosen one.
        camera->gameObject().setActive(false);
        // emplace keeps the first camera of a type and reports the later one through `added`.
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
    // An entry whose Ref is empty counts like a type that was not listed.
    ControllableCamera* next = it != searchCamera.end() ? it->second.get() : nullptr;
    if (!next) {
        // The view stays as it was rather than going black.
        engine::Debug::error(engine::str("CameraSystem: no ", ToString(cameraType), " camera in this level"));
        return;
    }
    // The old camera goes off first and the new one comes on last, after its targets are set.
    // Asking for the current type switches the same object off and on again.
    if (ControllableCamera* current = currentCamera.get()) current->gameObject().setActive(false);
    currentCamera = engine::Ref<ControllableCamera>(next);
    // A lookAt without a follow target is ignored; a follow target without a lookAt serves as
    // both.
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

namespace {

// The roll view holds the whole circle of dummies with the names over their heads, from the side the level
// placed it on and no farther back than the level put it.
void FrameTheCircle(engine::GameObject& levelRoot, engine::GameObject& camera,
                    const CameraPlacement& placement) {
    const SpawnerLayout* layout = levelRoot.getComponentInChildren<SpawnerLayout>(true);
    if (!layout) return;
    const Level* level = levelRoot.getComponent<Level>();
    // Without a Level the size is 0.6, which makes a dummy 1.8 * 0.6 + 0.6 = 1.68 tall with a
    // reach of 0.21.
    const float size = level ? level->LevelBalance().CharacterSize() : 0.6f;
    const float tall = 1.8f * size + 0.6f;  // a dummy and its name
    const float reach = 0.35f * size;
    std::vector<glm::vec3> points;
    for (const engine::Transform* child : layout->transform().children()) {
        // rfind from position 0 tests the prefix alone: "Spawn Point 3" counts, "Old Spawn Point"
        // does not.
        if (child->gameObject().name().rfind("Spawn Point", 0) != 0) continue;
        const glm::vec3 at = child->position();
        // Eight points stand for each dummy, four around its feet and the same four at name
        // height, so its width and label are framed and not just its spot.
        for (const glm::vec3& side : {glm::vec3(reach, 0, 0), glm::vec3(-reach, 0, 0), glm::vec3(0, 0, reach),
                                      glm::vec3(0, 0, -reach)}) {
            points.push_back(at + side);
            points.push_back(at + side + glm::vec3(0.0f, tall, 0.0f));
        }
    }
    if (points.empty()) return;
    const engine::Transform& root = levelRoot.transform();
    const glm::vec3 from = root.transformPoint(placement.position);
    // Both placement points are taken to world space before subtracting, so the heading follows a
    // turned level.
    const glm::vec3 heading = root.transformPoint(placement.lookAt) - from;
    const glm::vec3 centre = layout->transform().position();
    // Height is left out: a camera 6 to the side and 8 behind the layout is 10 back, and the
    // framing may use up to 10.5.
    const float back = glm::length(glm::vec2(from.x - centre.x, from.z - centre.z));
    const GroupView view = FrameGroupWithin(points, heading, back + 0.5f);
    camera.transform().setPositionAndRotation(view.position, view.rotation);
}

}  // namespace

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
        // The type is settled before any component is added, so an unknown placement leaves its
        // object untouched.
        const std::optional<VirtualCameraType> type = ParseVirtualCameraType(placement->type);
        if (!type) {
            engine::Debug::warning(engine::str("Level ", levelRoot.name(), ": camera type \"",
                                               placement->type, "\" is unknown and left out"));
            continue;
        }
        auto& virtualCamera = object.addComponent<VirtualCamera>();
        virtualCamera.framing = DefaultFraming(*type);
        if (placement->usesOffset) virtualCamera.framing.followOffset = placement->offset;
        // A placement with its own offset keeps it; the circle is framed only for a roll camera
        // without one.
        if (*type == VirtualCameraType::RollStage && !placement->usesOffset) {
            FrameTheCircle(levelRoot, object, *placement);
        }
        cameras.emplace_back(&object.addComponent<ControllableCamera>(*type));
    }
    // The system sits on the parent, as awake switches the camera objects below it off. With no
    // usable placement it is still made, and its awake then logs the missing default.
    return &group->gameObject().addComponent<CameraSystem>(std::move(cameras), VirtualCameraType::Default);
}

}  // namespace hideaway
