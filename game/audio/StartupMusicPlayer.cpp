/*
 * Asks the AudioManager for the music, then destroys its own component, manager or not.
 */
#include "game/audio/StartupMusicPlayer.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"

namespace hideaway {

void StartupMusicPlayer::start() {
    if (AudioManager* manager = AudioManager::Instance()) manager->Play(Music);
    engine::Engine::get().destroy(*this);
}

}  // namespace hideaway
