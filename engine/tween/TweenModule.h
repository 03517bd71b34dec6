#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace engine {

// Runs the tweens of one engine. It lives in the persistent scene so that tweens outlast scene loads; tweens
// of objects that a load destroys die with them. Finished tweens go back to a pool, so steady play allocates
// nothing.
class TweenModule : public SceneModule {
public:
    TweenModule();
    ~TweenModule() override;

    // The module of the current engine, made on first use; null without an engine.
    static TweenModule* current();

    void advance(float deltaTime) override;

    int activeCount() const;  // playing by themselves, not as part of a sequence
    int pooledCount() const { return static_cast<int>(free_.size()); }

    // Used by the handles.
    enum class Kind : uint8_t {
        Position,
        LocalPosition,
        LocalScale,
        RotationShortest,
        RotationFull,
        AnchoredPosition,
        Color,
        Alpha,
        Float,
        Shake,
        Sequence
    };
    struct Entry {
        float start = 0.0f;
        float end = 0.0f;
        uint32_t child = UINT32_MAX;  // a tween slot, or none for a callback
        std::function<void()> callback;
        enum class State : uint8_t { Before, In, After } state = State::Before;
        bool fired = false;
    };
    struct Data {
        uint32_t generation = 1;
        bool alive = false;
        bool pooled = false;
        bool paused = false;
        bool unscaled = false;
        bool started = false;  // start values read
        bool forward = true;   // sequences: direction of the current loop
        bool isChild = false;  // played by a sequence
        Kind kind = Kind::Float;
        Ease ease = defaultEase;
        LoopType loopType = LoopType::Restart;
        uint8_t mask = 0xF;  // which components a vector tween writes
        int loops = 1;
        int completedLoops = 0;
        int vibrato = 10;
        bool decaying = true;
        float duration = 0.0f;
        float delay = 0.0f;
        float delayLeft = 0.0f;
        float elapsed = 0.0f;  // since the delay ran out
        float seqTime = 0.0f;  // sequences: time in the current loop
        float lastJoinStart = 0.0f;
        Ref<Object> target;
        Ref<Object> link;
        bool hasTarget = false;
        bool hasLink = false;
        const Object* targetKey = nullptr;
        const Object* linkKey = nullptr;
        glm::vec4 from{0.0f}, to{0.0f};
        glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f}, toRotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<Entry> entries;
    };

    Tween create(Kind kind, Object* target, float duration);
    Data* find(const Tween& handle);
    const Data* find(const Tween& handle) const;
    Data& at(uint32_t slot) { return *slots_[slot]; }
    void kill(uint32_t slot, bool complete);
    void addToSequence(uint32_t sequence, uint32_t child, float start);
    float sequenceDuration(const Data& sequence) const;
    int killTweensOf(const Object& target, bool complete);
    uint64_t serial() const { return serial_; }

private:
    uint32_t allocate();
    void release(uint32_t slot);
    // False once the target or link is gone.
    bool targetAlive(const Data& d) const;
    void readStart(Data& d);
    void applyEased(Data& d, float eased);
    // Plays a single tween at a time since its delay ran out: loops, yoyo and ease included.
    void applyAtTime(Data& d, float time);
    float totalDuration(const Data& d) const;  // one play of all loops, without the delay; < 0 for ever
    // Moves a sequence's time line to t, running the children and callbacks crossed on the way.
    void evaluateSequence(Data& seq, float t, bool backward);
    void evaluateChild(Entry& e, float t, bool backward);
    // Advances a sequence by dt; true once it has played its last loop.
    bool advanceSequence(uint32_t slot, float dt);
    // Advances a single tween by dt; true once it has played its last loop.
    bool advanceSingle(Data& d, float dt);
    void finish(uint32_t slot);
    // Gives a dead slot's callbacks and room back to the pool, with its sequence's children.
    void recycle(uint32_t slot);

    uint64_t serial_;
    std::vector<std::unique_ptr<Data>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;
    bool advancing_ = false;
};

}  // namespace engine
