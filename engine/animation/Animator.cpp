/*
 * Stores an animator's parameters in a vector searched by id, and keeps the animator registered
 * with its scene's AnimatorWorld while it is enabled. Setters go through findOrAdd, which creates
 * or retypes a parameter; readers go through find and give a default for a missing id or another
 * type. The world advances the clocks of the animators registered with it. Each side holds a plain
 * pointer to the other, so whichever is destroyed first clears the link.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// The copy takes the parameters with their current values and the speed. Its clock starts at zero
// and it belongs to no world until it is enabled.
Animator::Animator(const Animator& other)
    : Component(other), parameters_(other.parameters_), speed_(other.speed_) {}

Animator::~Animator() {
    if (world_) world_->remove(*this);
}

Animator::Parameter* Animator::find(int id) {
    for (Parameter& p : parameters_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::find(int id) const {
    for (const Parameter& p : parameters_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// The reference is good only until the next parameter is added, since push_back may move the
// vector's contents.
Animator::Parameter& Animator::findOrAdd(int id, ParameterType type) {
    Parameter* p = find(id);
    if (!p) {
        if (parameters_.capacity() == 0) parameters_.reserve(8);
        parameters_.push_back(Parameter{id, type, 0.0f, 0});
        return parameters_.back();
    }
    if (p->type != type) {
        // The old value is dropped with the old type; otherwise a float of 2.5 turned into a
        // trigger would read as set.
        p->type = type;
        p->value = 0.0f;
    }
    return *p;
}

void Animator::setFloat(int id, float value) {
    Parameter& p = findOrAdd(id, ParameterType::Float);
    p.value = value;
    ++p.setCount;
}

float Animator::getFloat(int id) const {
    const Parameter* p = find(id);
    return p && p->type == ParameterType::Float ? p->value : 0.0f;
}

void Animator::setBool(int id, bool value) {
    Parameter& p = findOrAdd(id, ParameterType::Bool);
    p.value = value ? 1.0f : 0.0f;
    ++p.setCount;
}

bool Animator::getBool(int id) const {
    const Parameter* p = find(id);
    return p && p->type == ParameterType::Bool && p->value != 0.0f;
}

void Animator::setTrigger(int id) {
    Parameter& p = findOrAdd(id, ParameterType::Trigger);
    p.value = 1.0f;
    ++p.setCount;
}

void Animator::resetTrigger(int id) {
    Parameter* p = find(id);
    if (p && p->type == ParameterType::Trigger) p->value = 0.0f;
}

bool Animator::isTriggerSet(int id) const {
    const Parameter* p = find(id);
    return p && p->type == ParameterType::Trigger && p->value != 0.0f;
}

bool Animator::consumeTrigger(int id) {
    Parameter* p = find(id);
    if (!p || p->type != ParameterType::Trigger || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

int Animator::triggerCount(int id) const {
    const Parameter* p = find(id);
    return p && p->type == ParameterType::Trigger ? p->setCount : 0;
}

bool Animator::hasParameter(int id) const {
    return find(id) != nullptr;
}

bool Animator::parameterType(int id, ParameterType& type) const {
    const Parameter* p = find(id);
    if (!p) return false;
    type = p->type;
    return true;
}

void Animator::onEnable() {
    AnimatorWorld& world = gameObject().scene().module<AnimatorWorld>();
    // Covers an animator enabled again under another scene's world: it leaves the old one first,
    // or both would advance it.
    if (world_ && world_ != &world) world_->remove(*this);
    world_ = &world;
    world.add(*this);
}

void Animator::onDisable() {
    if (world_) world_->remove(*this);
    world_ = nullptr;
}

void Animator::advance(float deltaTime) {
    // Speed scales the time but not the frame count: 0.02 s at speed 2 adds 0.04 s and one frame.
    playbackTime_ += deltaTime * speed_;
    ++playedFrames_;
}

AnimatorWorld::~AnimatorWorld() {
    for (Animator* animator : animators_) animator->world_ = nullptr;
}

void AnimatorWorld::add(Animator& animator) {
    // A second registration is ignored, as a duplicate would advance the animator twice per frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimatorWorld::remove(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimatorWorld::advance(float deltaTime) {
    // Index loop: nothing an animator does while advancing adds or removes animators.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->advance(deltaTime);
}

}  // namespace engine
