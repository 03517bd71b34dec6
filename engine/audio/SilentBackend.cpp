#include "engine/audio/internal/AudioBackend.h"

#include "engine/core/Time.h"

namespace engine::audio_internal {

namespace {

// Runs for the clip's length at its pitch, on the engine's unscaled clock, so that code waiting for a sound
// to end behaves the same with or without a sound card.
class SilentVoice : public Voice {
public:
    SilentVoice(float length, bool loop) : length_(length), loop_(loop), startedAt_(Time::unscaledTime()) {}

    bool running() const override { return loop_ ? length_ > 0.0f : elapsed() < length_; }
    void pause() override {
        if (pausedAt_ < 0.0f) pausedAt_ = Time::unscaledTime();
    }
    void resume() override {
        if (pausedAt_ < 0.0f) return;
        startedAt_ += Time::unscaledTime() - pausedAt_;
        pausedAt_ = -1.0f;
    }
    void setVolume(float) override {}

private:
    float elapsed() const { return (pausedAt_ >= 0.0f ? pausedAt_ : Time::unscaledTime()) - startedAt_; }

    float length_;
    bool loop_;
    float startedAt_;
    float pausedAt_ = -1.0f;
};

class SilentBackend : public Backend {
public:
    std::unique_ptr<Voice> start(const std::shared_ptr<const AudioClip>& clip, float, float pitch,
                                 bool loop) override {
        const float length = clip && pitch > 0.0f ? clip->length() / pitch : 0.0f;
        return std::make_unique<SilentVoice>(length, loop);
    }
};

}  // namespace

Backend& silentBackend() {
    static SilentBackend backend;
    return backend;
}

}  // namespace engine::audio_internal
