#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/camera/VirtualCameraType.h"

namespace hideaway {

// A place the real camera can be: fixed where its object stands, or following one target and looking at
// another. It counts while its object is active and it is enabled; the camera brain shows the one with the
// highest priority, the most recently activated among equals.
class VirtualCamera : public engine::Component {
public:
    struct State {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    int priority = 10;
    CameraFraming framing;

    engine::Transform* Follow() const { return follow.get(); }
    void SetFollow(engine::Transform* target) { follow = engine::Ref<engine::Transform>(target); }
    engine::Transform* LookAt() const { return lookAt.get(); }
    void SetLookAt(engine::Transform* target) { lookAt = engine::Ref<engine::Transform>(target); }

    const State& CurrentState() const { return state; }
    // Moves toward the framing of the targets, damped; the brain calls it each frame for the live camera.
    void UpdateState(float deltaTime);
    // Jumps straight to the framing.
    void SnapToTargets();
    uint64_t ActivationSequence() const { return activationSequence; }

    void onEnable() override;
    void onDisable() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    State Desired() const;
    void Apply();

    engine::Ref<engine::Transform> follow;
    engine::Ref<engine::Transform> lookAt;
    State state;
    uint64_t activationSequence = 0;
};

// The virtual cameras of one scene that currently count.
class VirtualCameraRegistry : public engine::SceneModule {
public:
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    VirtualCamera* Live() const;
    uint64_t NextSequence() { return ++sequence; }

    // The live camera of the active scene and the persistent one together.
    static VirtualCamera* LiveCamera();

private:
    std::vector<engine::Ref<VirtualCamera>> cameras;
    uint64_t sequence = 0;
};

}  // namespace hideaway
