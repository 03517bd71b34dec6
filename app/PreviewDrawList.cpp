/*
 * Turns character preview cameras into small off-screen scenes and hands each finished picture
 * back to its camera. Enable and disable events maintain the camera list; collect then picks the
 * cameras that are visible and want a frame and describes their models, and draw renders those
 * views into targets kept by camera key. The two steps are tied by position: the n-th collected
 * camera belongs to the n-th preview view, so draw has to follow the collect that filled the same
 * frame.
 */
#include "app/PreviewDrawList.h"

#include <algorithm>

#include "app/SceneDrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/ui/CharacterPreviews.h"
#include "game/units/CharacterPose.h"
#include "game/units/ModelPart.h"

namespace hideaway {

namespace {

// Whether the UI can draw this image now: it is active and enabled, and so is every canvas above it.
bool CanBeShown(const engine::RawImage& image) {
    return image.isActiveAndEnabled() && engine::shownByCanvases(image.gameObject());
}

// References that come back null are skipped, and a camera without images counts as hidden.
bool AnyShown(const CharacterPreviewCamera& camera) {
    for (const auto& image : camera.images)
        if (const engine::RawImage* raw = image.get(); raw && CanBeShown(*raw)) return true;
    return false;
}

}  // namespace

PreviewDrawList::PreviewDrawList(engine::Engine& engine) {
    auto enlist = [this](engine::Component& c) {
        if (auto* camera = dynamic_cast<CharacterPreviewCamera*>(&c)) {
            if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end())
                cameras_.push_back(camera);
        }
    };
    enabled_ = engine.componentEnabled.subscribe(enlist);
    disabled_ = engine.componentDisabled.subscribe([this](engine::Component& c) {
        const auto gone = std::remove(cameras_.begin(), cameras_.end(), &c);
        for (auto it = gone; it != cameras_.end(); ++it) {
            disabledKeys_.push_back((*it)->Key());
            (*it)->Forget();
        }
        cameras_.erase(gone, cameras_.end());
    });
    // Cameras enabled before the subscription sent no event to this list, so they are picked up
    // here. The search in enlist keeps a camera from being listed twice.
    for (const auto& object : engine.objects()) {
        for (const auto& c : object->components()) {
            if (c->isActiveAndEnabled()) enlist(*c);
        }
    }
}

// Defined here because the header only forward-declares RenderTarget, and destroying the
// unique_ptr map needs the complete type.
PreviewDrawList::~PreviewDrawList() = default;

void PreviewDrawList::release(uint32_t key) {
    targets_.erase(key);
}

void PreviewDrawList::collect(engine::RenderFrame& frame) {
    collected_.clear();
    for (uint32_t key : disabledKeys_) release(key);
    disabledKeys_.clear();
    std::vector<ModelPart*> parts;
    for (CharacterPreviewCamera* camera : cameras_) {
        if (!AnyShown(*camera)) {
            // The check makes this happen once on hiding, not on every frame the camera stays
            // hidden.
            if (targets_.count(camera->Key())) {
                release(camera->Key());
                camera->Forget();
            }
            continue;
        }
        if (!camera->WantsFrame()) continue;
        const engine::Transform* model = camera->targetObject.get();
        if (!model) continue;
        engine::PreviewView view;
        view.key = camera->Key();
        view.camera.position = camera->transform().position();
        view.camera.rotation = camera->transform().rotation();
        view.camera.fieldOfView = camera->fieldOfView;
        view.camera.nearPlane = 0.1f;
        view.camera.farPlane = 40.0f;
        view.width = camera->width;
        view.height = camera->height;
        parts.clear();
        model->gameObject().getComponentsInChildren<ModelPart>(parts);
        for (const ModelPart* part : parts) {
            engine::RenderItem item;
            item.shape = ToRenderShape(part->shape);
            item.size = part->size;
            item.center = part->center;
            item.color = part->FinalColor();
            item.world =
                PosedWorld(part->transform(), part->getComponentInParent<CharacterPose>(true), part->bone);
            view.items.push_back(item);
        }
        frame.previews.push_back(std::move(view));
        // Pushed together with its view, and only after every early exit, to keep the two lists in
        // step. The pairing also needs frame.previews to be empty when collect begins.
        collected_.push_back(camera);
    }
}

void PreviewDrawList::draw(engine::Renderer& renderer, const engine::RenderFrame& frame) {
    engine::RenderFrame scene;
    for (size_t i = 0; i < frame.previews.size() && i < collected_.size(); ++i) {
        const engine::PreviewView& view = frame.previews[i];
        auto& target = targets_[view.key];
        if (!target) target = std::make_unique<engine::RenderTarget>();
        // A target that gave up its depth is created anew here if its camera asks for another
        // frame, just like one whose size has changed. If creation fails, the camera is not told
        // of a picture.
        if (target->width() != view.width || target->height() != view.height || !target->hasDepth()) {
            if (!target->create(view.width, view.height)) continue;
        }
        // The scene is reused between views, so each field set here must be set for every view.
        // Its shadows and masks are never filled.
        scene.items = view.items;
        scene.camera = view.camera;
        scene.clearColor = view.clearColor;
        scene.lightDirection = frame.lightDirection;
        renderer.drawSceneInto(scene, *target);
        collected_[i]->Rendered(target->texture());
        // Asked again after Rendered, which may have satisfied the camera; one that still wants
        // frames keeps its depth for the next.
        if (!collected_[i]->WantsFrame()) target->releaseDepth();
    }
    // Drops the camera pointers, so a second draw without a new collect draws no preview.
    collected_.clear();
}

}  // namespace hideaway
