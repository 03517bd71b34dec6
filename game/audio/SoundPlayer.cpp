/*
 * Passes sound names on to the AudioManager, dropping them when there is none, and listens to a
 * button's clicks while enabled.
 */
#include "game/audio/SoundPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"

namespace hideaway {

SoundPlayer& SoundPlayer::PlayOnClick(engine::Button& button, std::string name) {
    return button.gameObject().addComponent<SoundPlayer>(std::move(name));
}

void SoundPlayer::Play(std::string_view name) {
    if (AudioManager* manager = AudioManager::Instance()) manager->Play(name);
}

void SoundPlayer::onEnable() {
    // The name is read at each click, so changing soundName later needs no new subscription.
    click.reset();
    if (soundName.empty()) return;
    if (auto* button = getComponent<engine::Button>())
        click = button->onClick.subscribe([this] { Play(soundName); });
}

void SoundPlayer::onDisable() {
    click.reset();
}

}  // namespace hideaway
