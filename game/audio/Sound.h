#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace hideaway {

// One configured sound: its clip, how it plays, and the source the manager made for it.
class Sound {
public:
    std::shared_ptr<const engine::AudioClip> clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    engine::Ref<engine::AudioSource> Source;
};

// A sound under the name callers play it by.
struct ExtSound {
    std::string Name;
    hideaway::Sound sound;
    bool Pausable = false;  // held and resumed by AudioManager::PauseSounds
    int32_t GeneralWeight = 0;
};

}  // namespace hideaway
