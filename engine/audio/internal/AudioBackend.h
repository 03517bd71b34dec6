#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/Voice.h"

namespace engine::audio_internal {

// Plays voices. Stopping a voice that has run out, or that an earlier device started, does nothing.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void start(Voice& voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                       bool loop) = 0;
    virtual void stop(Voice& voice) = 0;
    // Sounding or paused; false once a sound that does not loop has run out.
    virtual bool running(const Voice& voice) const = 0;
    virtual void pause(Voice& voice) = 0;
    virtual void resume(Voice& voice) = 0;
    // 0..1; a muted source sets 0 and keeps running.
    virtual void setVolume(Voice& voice, float volume) = 0;
};

// Keeps time with the engine clock and makes no sound: what sources use without a device.
Backend& silentBackend();
// The device's backend; it also answers for voices of a device since closed.
Backend& deviceBackend();
// Where new sounds go: the device while it is open, otherwise silence.
Backend& currentBackend();
// The backend that started the voice.
inline Backend& backendOf(const Voice& voice) {
    return voice.kind == Voice::Kind::Device ? deviceBackend() : silentBackend();
}

}  // namespace engine::audio_internal
