#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class AnimatorWorld;

// Named float, bool and trigger parameters of a character's or prop's animation, and the clock of its poses.
// The poses themselves (walk bob, hop, punch swing) are drawn from these by the renderer.
class Animator : public Component {
public:
    enum class ParameterType : uint8_t { Float, Bool, Trigger };

    // FNV-1a of the name, so ids are the same in every build and can be computed at compile time.
    static constexpr int hash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (const char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    Animator() = default;
    Animator(const Animator& other);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    void setFloat(int id, float value);
    float getFloat(int id) const;
    void setBool(int id, bool value);
    bool getBool(int id) const;
    // A trigger stays set until the pose that uses it consumes it, or it is reset.
    void setTrigger(int id);
    void resetTrigger(int id);
    bool isTriggerSet(int id) const;
    // True once for a set trigger, which it clears.
    bool consumeTrigger(int id);
    // How many times the trigger was ever set; handy to tell "fired twice" from "fired once".
    int triggerCount(int id) const;

    bool hasParameter(int id) const;
    // Reading a parameter of another type gives its default; writing one replaces its type.
    bool parameterType(int id, ParameterType& type) const;

    // Seconds and frames of animation played while enabled (the poses advance after the frame's routines).
    float playbackTime() const { return playbackTime_; }
    int playedFrames() const { return playedFrames_; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class AnimatorWorld;

    struct Parameter {
        int id = 0;
        ParameterType type = ParameterType::Float;
        float value = 0.0f;  // floats; bools and triggers store 0 or 1
        int setCount = 0;
    };

    Parameter* find(int id);
    const Parameter* find(int id) const;
    Parameter& findOrAdd(int id, ParameterType type);
    void advance(float deltaTime);

    std::vector<Parameter> parameters_;
    float playbackTime_ = 0.0f;
    float speed_ = 1.0f;
    int playedFrames_ = 0;
    AnimatorWorld* world_ = nullptr;
};

// Advances the enabled animators of one scene once per frame: scene.module<AnimatorWorld>().
class AnimatorWorld : public SceneModule {
public:
    ~AnimatorWorld() override;
    void advance(float deltaTime) override;
    int animatorCount() const { return static_cast<int>(animators_.size()); }

private:
    friend class Animator;
    void add(Animator& animator);
    void remove(Animator& animator);

    std::vector<Animator*> animators_;
};

}  // namespace engine
