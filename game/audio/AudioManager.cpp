/*
 * Gives each configured sound an audio source and reaches it by name. awake builds the sources and
 * a map from name to position in the collection, so no name is found before it has run. Playing,
 * stopping and lookups go through that map, while muting walks the whole collection and pausing
 * walks a separate list of pausable sources. Returned sound pointers refer into the collection,
 * which is not resized after construction.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace hideaway {

AudioManager::AudioManager(std::vector<ExtSound> sounds) : ExternalSoundsCollection(std::move(sounds)) {}

void AudioManager::awake() {
    SceneSingleton<AudioManager>::awake();
    // A manager that is not the singleton's instance stops here, without creating sources or
    // registering names.
    if (!IsInstanceOfSingleton()) return;

    // The manager's sources are its own: whatever was on the object before goes.
    std::vector<engine::AudioSource*> old;
    // Gathered before new sources are added, so the loop below cannot destroy the ones this method
    // creates.
    gameObject().getComponents(old);
    for (engine::AudioSource* source : old) {
        source->stop();
        engine::Engine::get().destroy(*source);
    }

    for (std::size_t i = 0; i < ExternalSoundsCollection.size(); ++i) {
        ExtSound& ext = ExternalSoundsCollection[i];
        // emplace keeps the earlier entry for a repeated name. The later sound still gets a
        // source, which mute calls reach but names do not.
        if (!_externalSoundsNamedCollection.emplace(ext.Name, i).second) {
            engine::Debug::warning(
                engine::str("Sound \"", ext.Name, "\" is configured twice; the first one plays"));
        }
        auto& source = gameObject().addComponent<engine::AudioSource>();
        source.clip = ext.sound.clip;
        source.setVolume(ext.sound.Volume);
        source.setPitch(ext.sound.Pitch);
        source.loop = ext.sound.Loop;
        ext.sound.Source = engine::Ref<engine::AudioSource>(source);
        if (ext.Pausable) {
            // The two vectors grow together, so one index, the pause id, serves both.
            _sourcesIds.emplace_back(source);
            _sourcesPauseStates.push_back(false);
        }
    }
}

ExtSound* AudioManager::Find(std::string_view soundName) {
    const auto it = _externalSoundsNamedCollection.find(soundName);
    return it == _externalSoundsNamedCollection.end() ? nullptr : &ExternalSoundsCollection[it->second];
}

template <typename Fn>
void AudioManager::ForEachSource(Fn&& fn) {
    for (ExtSound& ext : ExternalSoundsCollection) {
        if (engine::AudioSource* source = ext.sound.Source.get()) fn(*source);
    }
}

Sound* AudioManager::Play(std::string_view soundName) {
    ExtSound* ext = Find(soundName);
    if (!ext) {
        engine::Debug::warning("Warning[AudioManager]>Play(): Can't find clip '", soundName, "'");
        return nullptr;
    }
    if (engine::AudioSource* source = ext->sound.Source.get()) source->play();
    return &ext->sound;
}

void AudioManager::Stop(std::string_view soundName) {
    if (ExtSound* ext = Find(soundName)) {
        if (engine::AudioSource* source = ext->sound.Source.get()) source->stop();
    }
}

Sound* AudioManager::GetSound(std::string_view soundName) {
    ExtSound* ext = Find(soundName);
    return ext ? &ext->sound : nullptr;
}

ExtSound* AudioManager::GetExtSound(std::string_view soundName) {
    ExtSound* ext = Find(soundName);
    if (!ext) engine::Debug::error("AudioManager has no sound named '", soundName, "'");
    return ext;
}

void AudioManager::MuteInternal(bool mute) {
    engine::Debug::log("Called mute internal ", mute ? "True" : "False");
    // While this is set, MuteAllExternal does nothing. Clearing it also unmutes the sources that
    // had been muted externally.
    internalMute = mute;
    ForEachSource([mute](engine::AudioSource& source) { source.setMute(mute); });
}

void AudioManager::ToggleMuteAll() {
    // Each source flips its own state, so sources that differed before still differ afterwards,
    // and internalMute is left as it was.
    ForEachSource([](engine::AudioSource& source) { source.setMute(!source.mute()); });
}

void AudioManager::MuteAllExternal(bool mute) {
    if (internalMute) return;
    ForEachSource([mute](engine::AudioSource& source) { source.setMute(mute); });
}

void AudioManager::PauseSounds(bool paused) {
    for (std::size_t id = 0; id < _sourcesIds.size(); ++id) {
        engine::AudioSource* source = _sourcesIds[id].get();
        if (paused) {
            const bool playing = source && source->isPlaying();
            if (playing) source->pause();
            // Marks only sounds that were playing. With the first source playing and the second
            // silent, the flags become true and false, so the resuming call wakes only the first.
            _sourcesPauseStates[id] = playing;
        } else {
            if (source && _sourcesPauseStates[id]) source->resume();
            _sourcesPauseStates[id] = false;
        }
    }
}

engine::AudioSource* AudioManager::PlayingSource(std::string_view soundName) {
    // The lookup goes through GetExtSound, so an unknown name logs an error and counts as not
    // playing, for IsPlaying too.
    ExtSound* ext = GetExtSound(soundName);
    engine::AudioSource* source = ext ? ext->sound.Source.get() : nullptr;
    return source && source->isPlaying() ? source : nullptr;
}

bool AudioManager::IsPlaying(std::string_view soundName) {
    return PlayingSource(soundName) != nullptr;
}

}  // namespace hideaway
