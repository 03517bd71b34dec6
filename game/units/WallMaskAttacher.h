#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/tools/Singletons.h"
#include "game/units/CommonWallMask.h"

namespace hideaway {

// Hangs see-through wall masks on the characters the camera follows.
class WallMaskAttacher : public SceneSingleton<WallMaskAttacher> {
public:
    WallMaskAttacher();

    void awake() override;

    // A fresh, invisible mask at half the character's height; empty when the character is gone.
    engine::Ref<CommonWallMask> AttachWallMask(engine::GameObject& character);
    void DetachWallMask(const engine::Ref<CommonWallMask>& mask);

    // A bare sphere with the look of a wall mask, for scenes that bring no template of their own.
    static engine::Prefab DefaultSphereTemplate();

    // Set up by the scene builder.
    engine::Ref<engine::Transform> camera;
    engine::Prefab wallSphereTemplate;
    float sphereSize = 5.0f;
    float sphereAppearTime = 0.2f;
    engine::LayerMask wallLayerMask;

protected:
    bool wantsFrameCallbacks() const override { return false; }
};

}  // namespace hideaway
