#pragma once

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFrame.h"
#include "game/camera/CameraBrain.h"
#include "game/levels/LevelGeometry.h"
#include "game/units/ModelPart.h"
#include "game/units/WallMaskSphere.h"

namespace hideaway {

inline engine::RenderShape ToRenderShape(GeometryShape shape) {
    switch (shape) {
        case GeometryShape::Box:
            return engine::RenderShape::Box;
        case GeometryShape::Cylinder:
            return engine::RenderShape::Cylinder;
        case GeometryShape::Sphere:
            return engine::RenderShape::Sphere;
        case GeometryShape::Capsule:
            return engine::RenderShape::Capsule;
        case GeometryShape::Cone:
            return engine::RenderShape::Cone;
    }
    return engine::RenderShape::Box;
}

// What the renderer sees of the running game this frame: every shown level piece and model part at its world
// transform, the wall masks, a blob shadow under each prop and each model, and the main camera's pose.
inline void CollectRenderFrame(engine::Engine& engine, engine::RenderFrame& frame) {
    frame.clear();
    for (LevelGeometry* g : engine.findObjectsOfType<LevelGeometry>()) {
        if (!g->enabled()) continue;
        engine::RenderItem item;
        item.shape = ToRenderShape(g->shape);
        item.size = g->size;
        item.center = g->center;
        item.color = glm::vec4(g->MainColor(), 1.0f);
        item.world = g->transform().localToWorldMatrix();
        item.maskable = g->kind == LevelGeometry::Kind::Wall;
        frame.items.push_back(item);
        if (g->kind == LevelGeometry::Kind::Prop) {
            const glm::vec3 scale = g->transform().lossyScale();
            const glm::vec3 bounds = GeometryBounds(g->shape, g->size) * scale;
            frame.shadows.push_back({g->transform().position(), 0.6f * std::max(bounds.x, bounds.z)});
        }
    }
    // A model's parts hang under one root, which stands on the ground.
    std::unordered_map<engine::Transform*, float> models;
    for (ModelPart* part : engine.findObjectsOfType<ModelPart>()) {
        if (!part->enabled()) continue;
        engine::RenderItem item;
        item.shape = ToRenderShape(part->shape);
        item.size = part->size;
        item.center = part->center;
        item.color = part->FinalColor();
        item.world = part->transform().localToWorldMatrix();
        frame.items.push_back(item);
        engine::Transform* root = part->transform().parent();
        while (root && root->parent() && root->gameObject().getComponent<ModelPart>()) root = root->parent();
        if (root) {
            const glm::vec3 bounds = GeometryBounds(part->shape, part->size) * part->transform().lossyScale();
            float& radius = models[root];
            radius = std::max(radius, 0.5f * std::max(bounds.x, bounds.z) + 0.1f);
        }
    }
    for (const auto& [root, radius] : models) frame.shadows.push_back({root->position(), radius});
    for (WallMaskSphere* mask : engine.findObjectsOfType<WallMaskSphere>()) {
        if (mask->enabled() && mask->IsCutting()) frame.masks.push_back({mask->Center(), mask->Radius()});
    }
    CameraBrain* camera = nullptr;
    for (CameraBrain* brain : engine.findObjectsOfType<CameraBrain>()) {
        if (!camera || brain->gameObject().name() == "Main Camera") camera = brain;
    }
    if (camera) {
        frame.camera.position = camera->State().position;
        frame.camera.rotation = camera->State().rotation;
        frame.camera.fieldOfView = camera->State().fieldOfView;
        frame.camera.nearPlane = camera->nearClip;
        frame.camera.farPlane = camera->farClip;
    }
}

}  // namespace hideaway
