#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace hideaway {

class AudioManager;

// A sound switch shown on three buttons at once (main menu, pause, restart), stored under "Muted". It sits
// on the manager's object and flips every source's mute.
class ButtonsMuteManagement : public engine::Component {
public:
    static constexpr const char* PREF_MUTED = "Muted";

    engine::Ref<engine::Image> MainMenuSoundButton;
    engine::Ref<engine::Image> PauseSoundButton;
    engine::Ref<engine::Image> RestartSoundButton;
    std::string VolumeOffSprite;
    std::string VolumeOnSprite;

    void start() override;
    void onDestroy() override;
    void ToggleMute();
    bool SoundMuted() const { return _soundMuted; }

private:
    void ShowSprite(const std::string& sprite);

    AudioManager* _audioManager = nullptr;
    engine::Subscription _quitting;
    bool _soundMuted = false;
};

}  // namespace hideaway
