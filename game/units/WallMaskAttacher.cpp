/*
 * Builds a mask sphere as a child of a character and hands back its CommonWallMask, which is also
 * the handle for taking the sphere away again.
 */
#include "game/units/WallMaskAttacher.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/units/WallMaskSphere.h"

namespace hideaway {

namespace {

// Used for characters that walk without an agent; the height of a standing character.
constexpr float FallbackCharacterHeight = 2.0f;

// The agent may sit on a child of the character, so the search goes below the root.
float CharacterHeight(const engine::GameObject& character) {
    if (const auto* agent = character.getComponentInChildren<engine::NavMeshAgent>(true))
        return agent->height();
    engine::Debug::warning(engine::str("Wall mask on ", character.name(),
                                       ": no navigation agent tells its height; using ",
                                       FallbackCharacterHeight));
    return FallbackCharacterHeight;
}

}  // namespace

WallMaskAttacher::WallMaskAttacher() : wallSphereTemplate(DefaultSphereTemplate()) {}

void WallMaskAttacher::awake() {
    SceneSingleton::awake();
    wallLayerMask = engine::LayerMask::getMask({"Wall"});
}

engine::Prefab WallMaskAttacher::DefaultSphereTemplate() {
    return engine::Prefab("WallMask", [](engine::GameObject& root) { root.addComponent<WallMaskSphere>(); });
}

engine::Ref<CommonWallMask> WallMaskAttacher::AttachWallMask(engine::GameObject& character) {
    if (character.isDestroyed()) {
        engine::Debug::warning("AttachWallMask: the character is already destroyed");
        return {};
    }
    if (!wallSphereTemplate.valid()) {
        engine::Debug::warning("WallMaskAttacher has no sphere template; using the plain sphere");
        // The plain template is kept, so later calls find it valid and do not warn again.
        wallSphereTemplate = DefaultSphereTemplate();
    }
    engine::GameObject& sphere = engine::Engine::get().instantiate(wallSphereTemplate);
    // The parent comes first, since the local position and scale below are relative to it. A
    // height of 2 puts the sphere at local y 1.
    sphere.transform().setParent(&character.transform(), true);
    sphere.transform().setLocalPosition({0.0f, 0.5f * CharacterHeight(character), 0.0f});
    // A world rotation, so the sphere starts upright whichever way the character faces.
    sphere.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // At scale 0 a WallMaskSphere has radius 0 and IsCutting() is false, so no hole shows at
    // first.
    sphere.transform().setLocalScale(glm::vec3(0.0f));
    sphere.setName("WallMask");

    auto& mask = sphere.addComponent<CommonWallMask>();
    mask.SetParameters(&character.transform(), sphereSize, sphereAppearTime, camera.get(), wallLayerMask);
    return engine::Ref<CommonWallMask>(mask);
}

void WallMaskAttacher::DetachWallMask(const engine::Ref<CommonWallMask>& mask) {
    if (!mask) return;
    // The whole sphere object goes, not just the component; an empty handle is ignored.
    engine::destroy(mask->gameObject());
}

}  // namespace hideaway
