/*
 * Flips the mute state of the audio manager on the same object, changes the icon on the sound
 * buttons and keeps the choice in the player preferences, which are saved on quitting.
 */
#include "game/audio/ButtonsMuteManagement.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"

namespace hideaway {

void ButtonsMuteManagement::start() {
    _audioManager = getComponent<AudioManager>();
    _quitting = engine::Application::quitting.subscribe([] { engine::PlayerPrefs::save(); });
    if (engine::PlayerPrefs::hasKey(PREF_MUTED) && engine::PlayerPrefs::getInt(PREF_MUTED) == 1) {
        // ToggleMute inverts the flag, so it is cleared first to end up muted. The same call flips
        // each source, which relies on the sources being unmuted at this point.
        _soundMuted = false;
        ToggleMute();
    }
}

void ButtonsMuteManagement::onDestroy() {
    _quitting.reset();
}

void ButtonsMuteManagement::ToggleMute() {
    _soundMuted = !_soundMuted;
    if (!_soundMuted) {
        ShowSprite(VolumeOffSprite);
        engine::PlayerPrefs::setInt(PREF_MUTED, 0);
    } else {
        engine::PlayerPrefs::setInt(PREF_MUTED, 1);
        ShowSprite(VolumeOnSprite);
    }
    if (_audioManager) _audioManager->ToggleMuteAll();
}

void ButtonsMuteManagement::ShowSprite(const std::string& sprite) {
    for (const auto* image : {&MainMenuSoundButton, &PauseSoundButton, &RestartSoundButton}) {
        if (engine::Image* shown = image->get()) shown->icon = sprite;
    }
}

}  // namespace hideaway
