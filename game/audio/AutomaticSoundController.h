#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace hideaway {

class AudioManager;
class Sound;
struct ExtSound;

// Fades a named sound in when the manager announces a play request for it and out on a stop request; with
// Loop it starts the sound again whenever it runs out. The steps are per frame.
class AutomaticSoundController : public engine::Component {
public:
    std::string SoundName = "Default";
    float FadeInStep = 1.0f;
    float FadeOutStep = 1.0f;
    float TargetVolume = 1.0f;
    bool Loop = false;

    void start() override;
    void update() override;
    void onDestroy() override;

    bool IsPlaying() const { return _isPlaying; }

private:
    void OnPlay(const std::string& name);
    void OnStop(const std::string& name);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void StopFade();

    AudioManager* _audioManager = nullptr;
    ExtSound* _extSound = nullptr;
    Sound* _lastSound = nullptr;
    engine::RoutineHandle _fade;
    engine::Subscription _played;
    engine::Subscription _stopped;
    bool _isPlaying = false;
};

}  // namespace hideaway
