/*
 * Passes the changes that concern the rest of the engine (renames, activation, new components) on
 * to it, while a layer change is only stored on the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)) {}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // Called while name_ still holds the old name, so the old and the new are both at hand.
    engine_->renameObject(*this, name);
    name_ = std::move(name);
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer >= 0 && layer < 32) layer_ = layer;
}

// An out-of-range layer leaves the whole subtree unchanged, as setLayer ignores it on each object.
void GameObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* child : transform_->children()) child->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    engine_->refreshActive(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    engine_->attachComponent(*this, std::move(component));
}

}  // namespace engine
