#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/audio/Sound.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Every sound of the game, one audio source each on the manager's object, played, stopped and muted by name.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    // Play and stop requests announced by name, for controllers that fade their sound themselves.
    engine::Event<const std::string&> OnSoundPlayed;
    engine::Event<const std::string&> OnSoundStopped;

    explicit AudioManager(std::vector<ExtSound> sounds = {});

    void awake() override;

    // From the beginning; none (and a warning) for a name that is not configured.
    Sound* Play(std::string_view soundName);
    void Stop(std::string_view soundName);
    Sound* GetSound(std::string_view soundName);
    // The name should be configured; none (and an error) when it is not.
    ExtSound* GetExtSound(std::string_view soundName);

    // The player's mute switch.
    void MuteInternal(bool mute);
    void ToggleMuteAll();
    // Ignored while the player's switch is on.
    void MuteAllExternal(bool mute);
    // Holds the pausable sounds that play, and resumes those it held.
    void PauseSounds(bool paused);

    engine::AudioSource* PlayingSource(std::string_view soundName);
    bool IsPlaying(std::string_view soundName);

    void FakePlay(const std::string& soundName) { OnSoundPlayed.raise(soundName); }
    void FakeStop(const std::string& soundName) { OnSoundStopped.raise(soundName); }

    bool InternalMute() const { return internalMute; }
    const std::vector<ExtSound>& Sounds() const { return ExternalSoundsCollection; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    ExtSound* Find(std::string_view soundName);
    template <typename Fn>
    void ForEachSource(Fn&& fn);

    std::vector<ExtSound> ExternalSoundsCollection;
    std::map<std::string, std::size_t, std::less<>> _externalSoundsNamedCollection;
    std::vector<bool> _sourcesPauseStates;  // by pause id
    std::vector<engine::Ref<engine::AudioSource>> _sourcesIds;
    bool internalMute = false;
};

}  // namespace hideaway
