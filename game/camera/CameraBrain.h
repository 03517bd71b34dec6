#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/camera/VirtualCamera.h"

namespace hideaway {

// The real camera. After the frame's updates it takes the pose of the live virtual camera; when another one
// goes live it eases over from where it was, so a switch of view never cuts.
class CameraBrain : public engine::Component {
public:
    float blendTime = 0.6f;  // seconds; 0 cuts
    float nearClip = 0.1f;
    float farClip = 200.0f;

    VirtualCamera* ActiveVirtualCamera() const { return active.get(); }
    bool IsBlending() const { return blending; }
    const VirtualCamera::State& State() const { return state; }

    // A world point on a screen of the given size in pixels (origin at the bottom left), with its distance in
    // front of the camera as z; z is negative behind the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

    void lateUpdate() override;

private:
    engine::Ref<VirtualCamera> active;
    VirtualCamera::State state;
    VirtualCamera::State blendFrom;
    float blendElapsed = 0.0f;
    bool blending = false;
    bool hasPose = false;
};

}  // namespace hideaway
