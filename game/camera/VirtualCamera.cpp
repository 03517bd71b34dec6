/*
 * Moves virtual cameras toward their targets and picks the one to show. Desired works out the
 * ideal pose from the targets and the framing; UpdateState blends the kept state toward it,
 * SnapToTargets copies it outright, and both write the result to the transform through Apply.
 * Enabling a camera enters it in its scene's registry, and LiveCamera compares the winners of the
 * active and persistent scenes.
 */
#include "game/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace hideaway {

namespace {

// Share of the gap to close in this step. The decay is exponential, so the result does not hang on
// the frame rate: with damping 0.4, one step of 0.4 s closes 1 - 1/e, about 63%, and so do two of
// 0.2 s. Damping that is zero, negative or not finite closes it all.
float Blend(float damping, float deltaTime) {
    if (damping <= 0.0f || !std::isfinite(damping)) return 1.0f;
    return 1.0f - std::exp(-std::max(deltaTime, 0.0f) / damping);
}

}  // namespace

VirtualCamera::State VirtualCamera::Desired() const {
    State desired;
    desired.fieldOfView = framing.fieldOfView;
    const engine::Transform* followed = follow.get();
    if (followed) {
        const glm::vec3 offset =
            framing.offsetInTargetSpace ? followed->rotation() * framing.followOffset : framing.followOffset;
        desired.position = followed->position() + offset;
    } else {
        desired.position = transform().position();
    }
    desired.rotation = transform().rotation();
    if (followed && framing.aimAlongTarget) {
        desired.rotation = followed->rotation();
    } else if (const engine::Transform* aim = lookAt.get()) {
        const glm::vec3 toTarget = aim->position() + framing.lookAtOffset - desired.position;
        // A target on top of the camera gives no direction to normalise, so the object's own
        // rotation stays.
        if (glm::length(toTarget) > 1e-5f) desired.rotation = engine::lookRotation(glm::normalize(toTarget));
    }
    return desired;
}

void VirtualCamera::Apply() {
    transform().setPositionAndRotation(state.position, state.rotation);
}

void VirtualCamera::UpdateState(float deltaTime) {
    const State desired = Desired();
    state.position = glm::mix(state.position, desired.position, Blend(framing.positionDamping, deltaTime));
    state.rotation = glm::slerp(state.rotation, desired.rotation, Blend(framing.rotationDamping, deltaTime));
    state.fieldOfView = desired.fieldOfView;
    Apply();
}

void VirtualCamera::SnapToTargets() {
    state = Desired();
    Apply();
}

void VirtualCamera::onEnable() {
    auto& registry = gameObject().scene().module<VirtualCameraRegistry>();
    // A fresh number at each enabling puts a camera that is switched on again ahead of its equals
    // in Live.
    activationSequence = registry.NextSequence();
    registry.Add(*this);
    // Without the snap the view would glide in from the state left at the last disabling.
    SnapToTargets();
}

void VirtualCamera::onDisable() {
    if (auto* registry = gameObject().scene().findModule<VirtualCameraRegistry>()) registry->Remove(*this);
}

void VirtualCameraRegistry::Add(VirtualCamera& camera) {
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end()) cameras.emplace_back(&camera);
}

void VirtualCameraRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(cameras,
                  [&camera](const engine::Ref<VirtualCamera>& c) { return !c || c.get() == &camera; });
}

VirtualCamera* VirtualCameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    for (const engine::Ref<VirtualCamera>& ref : cameras) {
        VirtualCamera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationSequence() > best->ActivationSequence())) {
            best = c;
        }
    }
    return best;
}

VirtualCamera* VirtualCameraRegistry::LiveCamera() {
    engine::Engine* engine = engine::Engine::tryGet();
    if (!engine) return nullptr;
    VirtualCamera* best = nullptr;
    for (engine::Scene* scene : {&engine->activeScene(), &engine->persistentScene()}) {
        const auto* registry = scene->findModule<VirtualCameraRegistry>();
        VirtualCamera* live = registry ? registry->Live() : nullptr;
        // Activation numbers count per scene and cannot be compared here, so on equal priority the
        // active scene, visited first, keeps its camera.
        if (live && (!best || live->priority > best->priority)) best = live;
    }
    return best;
}

}  // namespace hideaway
