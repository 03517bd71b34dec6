#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/Voice.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time on its object. Volume and mute apply at once to a sound that plays; pitch and loop
// apply from the next play.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void setVolume(float volume);  // kept within 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // a positive factor of the playback rate
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // From the beginning, cutting off what this source played before. Nothing plays without a clip.
    void play();
    void stop();
    void pause();
    // Goes on from where pause() held the sound.
    void resume();
    // True while the sound runs; false when paused, stopped or run out.
    bool isPlaying() const;

    void onDisable() override;
    void onDestroy() override;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void applyVolume();

    audio_internal::Voice voice_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool paused_ = false;
};

}  // namespace engine
