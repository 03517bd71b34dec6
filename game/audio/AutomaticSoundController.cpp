/*
 * Turns the audio manager's announced play and stop requests into volume fades that advance one
 * step a frame. A request for this sound cancels the fade in progress before starting its own, so
 * two fades do not drive the same volume. Meanwhile update starts a looping sound again once it
 * has run out.
 */
#include "game/audio/AutomaticSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioManager.h"

namespace hideaway {

void AutomaticSoundController::start() {
    _audioManager = AudioManager::Instance();
    if (!_audioManager) return;
    _extSound = _audioManager->GetExtSound(SoundName);
    _played = _audioManager->OnSoundPlayed.subscribe([this](const std::string& name) { OnPlay(name); });
    _stopped = _audioManager->OnSoundStopped.subscribe([this](const std::string& name) { OnStop(name); });
}

void AutomaticSoundController::onDestroy() {
    // The callbacks capture this component, so the subscriptions must not outlive it.
    _played.reset();
    _stopped.reset();
}

void AutomaticSoundController::OnPlay(const std::string& name) {
    if (name != SoundName) return;
    _isPlaying = true;
    StopFade();
    _fade = startRoutine(FadeIn());
}

void AutomaticSoundController::OnStop(const std::string& name) {
    if (name != SoundName) return;
    // Cleared before the fade starts, so that update does not start a looping sound again while it
    // fades or after it stops.
    _isPlaying = false;
    StopFade();
    _fade = startRoutine(FadeOut());
}

void AutomaticSoundController::StopFade() {
    stopRoutine(_fade);
    _fade = {};
}

engine::Routine AutomaticSoundController::FadeIn() {
    _lastSound = _audioManager ? _audioManager->Play(SoundName) : nullptr;
    engine::AudioSource* source = _lastSound ? _lastSound->Source.get() : nullptr;
    if (source) {
        float v = source->volume();
        // The rise begins at the source's current volume, so a sound already at TargetVolume plays
        // without a fade.
        while (v < TargetVolume) {
            v += FadeInStep;
            source->setVolume(v);
            co_await engine::nextFrame;
        }
    }
    _fade = {};
}

engine::Routine AutomaticSoundController::FadeOut() {
    engine::AudioSource* source = _lastSound ? _lastSound->Source.get() : nullptr;
    if (source) {
        float v = source->volume();
        // From volume 1 in steps of 0.25 this takes five frames, and only then is the sound
        // stopped. The step must be above zero for the loop to end.
        while (v >= 0.0f) {
            v -= FadeOutStep;
            source->setVolume(v);
            co_await engine::nextFrame;
        }
    }
    if (_audioManager) _audioManager->Stop(SoundName);
    _fade = {};
}

void AutomaticSoundController::update() {
    if (!_isPlaying) return;
    if (!Loop) {
        _isPlaying = false;
        return;
    }
    engine::AudioSource* source = _lastSound ? _lastSound->Source.get() : nullptr;
    if (!source || !source->isPlaying())
        _lastSound = _audioManager ? _audioManager->Play(SoundName) : nullptr;
}

}  // namespace hideaway
