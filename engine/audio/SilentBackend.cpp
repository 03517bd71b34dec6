#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Time.h"

namespace engine::audio_internal {

namespace {

// Runs for the clip's length at its pitch, on the engine's unscaled clock, so that code waiting for a sound
// to end behaves the same with or without a sound card.
class SilentBackend : public Backend {
public:
    void start(Voice& voice, const std::shared_ptr<const AudioClip>& clip, float, float pitch,
               bool loop) override {
        voice = Voice{};
        voice.kind = Voice::Kind::Silent;
        voice.loop = loop;
        voice.length = clip && pitch > 0.0f ? clip->length() / pitch : 0.0f;
        voice.startedAt = Time::unscaledTime();
    }
    void stop(Voice& voice) override { voice = Voice{}; }
    bool running(const Voice& voice) const override {
        if (voice.kind != Voice::Kind::Silent) return false;
        return voice.loop ? voice.length > 0.0f : elapsed(voice) < voice.length;
    }
    void pause(Voice& voice) override {
        if (voice.kind == Voice::Kind::Silent && voice.pausedAt < 0.0) voice.pausedAt = Time::unscaledTime();
    }
    void resume(Voice& voice) override {
        if (voice.kind != Voice::Kind::Silent || voice.pausedAt < 0.0) return;
        voice.startedAt += Time::unscaledTime() - voice.pausedAt;
        voice.pausedAt = -1.0;
    }
    void setVolume(Voice&, float) override {}

private:
    static float elapsed(const Voice& voice) {
        return static_cast<float>((voice.pausedAt >= 0.0 ? voice.pausedAt : Time::unscaledTime()) -
                                  voice.startedAt);
    }
};

}  // namespace

Backend& silentBackend() {
    static SilentBackend backend;
    return backend;
}

}  // namespace engine::audio_internal
