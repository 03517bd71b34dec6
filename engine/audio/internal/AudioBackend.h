#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine::audio_internal {

// One sound being played. Destroying it stops the sound.
class Voice {
public:
    virtual ~Voice() = default;
    // Sounding or paused; false once a sound that does not loop has run out.
    virtual bool running() const = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // 0..1; a muted source sets 0 and keeps running.
    virtual void setVolume(float volume) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<Voice> start(const std::shared_ptr<const AudioClip>& clip, float volume,
                                         float pitch, bool loop) = 0;
};

// Keeps time with the engine clock and makes no sound: what sources use without a device.
Backend& silentBackend();
// The device's backend while it is open, otherwise the silent one.
Backend& currentBackend();

}  // namespace engine::audio_internal
