#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/internal/AudioBackend.h"

namespace engine {

namespace {
constexpr float MinimumPitch = 0.01f;
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::max(pitch, MinimumPitch);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::play() {
    voice_.reset();
    paused_ = false;
    if (!clip) return;
    voice_ = audio_internal::currentBackend().start(clip, mute_ ? 0.0f : volume_, pitch_, loop);
}

void AudioSource::stop() {
    voice_.reset();
    paused_ = false;
}

void AudioSource::pause() {
    if (!voice_ || paused_ || !voice_->running()) return;
    voice_->pause();
    paused_ = true;
}

void AudioSource::unPause() {
    if (!voice_ || !paused_) return;
    voice_->resume();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return voice_ && !paused_ && voice_->running();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::applyVolume() {
    if (voice_) voice_->setVolume(mute_ ? 0.0f : volume_);
}

}  // namespace engine
