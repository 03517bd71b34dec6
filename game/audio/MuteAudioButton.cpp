#include "game/audio/MuteAudioButton.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"

namespace hideaway {

void MuteAudioButton::start() {
    // Wired here rather than at awake: the builder sets the button after adding this component.
    if (engine::Button* b = button.get()) click = b->onClick.subscribe([this] { MuteClick(); });
    // Set to the opposite of what is stored, so that one toggle applies the stored choice everywhere.
    muted = engine::PlayerPrefs::getInt(PREF_MUTE, 0) != 1;
    Toggle();
}

void MuteAudioButton::onDestroy() {
    click.reset();
}

void MuteAudioButton::MuteClick() {
    if (isShowingRewardedVideo && isShowingRewardedVideo()) return;
    Toggle();
}

void MuteAudioButton::Toggle() {
    muted = !muted;
    if (AudioManager* manager = AudioManager::Instance()) manager->MuteInternal(muted);
    engine::PlayerPrefs::setInt(PREF_MUTE, muted ? 1 : 0);
    if (engine::Image* image = muteImage.get()) image->icon = muted ? mutedSprite : unmutedSprite;
}

}  // namespace hideaway
