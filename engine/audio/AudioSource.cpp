/*
 * Plays one clip at a time by handing a voice to an audio backend. Starting takes whichever
 * backend is current, while every later call goes to the one that started the voice, so a sound
 * stays with its backend if the device opens or closes meanwhile. Disabling or destroying the
 * component stops the sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/internal/AudioBackend.h"

namespace engine {

namespace {
constexpr float MinimumPitch = 0.01f;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setPitch(float pitch) {
    // Silent playback divides the clip's length by the pitch, so a pitch of 0 becomes 0.01 and a 2
    // s clip lasts 200 s.
    pitch_ = std::max(pitch, MinimumPitch);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::play() {
    // Comes before the clip check, so playing without a clip still cuts off the old sound and
    // clears paused_.
    stop();
    if (!clip) return;
    audio_internal::currentBackend().start(voice_, clip, mute_ ? 0.0f : volume_, pitch_, loop);
}

void AudioSource::stop() {
    audio_internal::backendOf(voice_).stop(voice_);
    paused_ = false;
}

void AudioSource::pause() {
    audio_internal::Backend& backend = audio_internal::backendOf(voice_);
    if (paused_ || !backend.running(voice_)) return;
    backend.pause(voice_);
    paused_ = true;
}

void AudioSource::resume() {
    if (!paused_) return;
    audio_internal::backendOf(voice_).resume(voice_);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    // A backend counts a paused voice as running, so paused_ has to be tested as well.
    return !paused_ && audio_internal::backendOf(voice_).running(voice_);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::applyVolume() {
    audio_internal::backendOf(voice_).setVolume(voice_, mute_ ? 0.0f : volume_);
}

}  // namespace engine
