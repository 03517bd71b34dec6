#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace hideaway {

// The menu's sound switch. The choice is stored and put back at the first frame of every launch.
class MuteAudioButton : public engine::Component {
public:
    static constexpr const char* PREF_MUTE = "muteAudio";

    engine::Ref<engine::Button> button;  // its clicks run MuteClick
    engine::Ref<engine::Image> muteImage;
    std::string mutedSprite;  // icon names shown on muteImage
    std::string unmutedSprite;
    // Whether a rewarded video covers the game: the switch waits until it is over. The ads live above the
    // sound in the layers, so the scene builder hands the question down.
    std::function<bool()> isShowingRewardedVideo;

    void start() override;
    void onDestroy() override;

    void MuteClick();
    bool Muted() const { return muted; }

private:
    void Toggle();

    engine::Subscription click;
    bool muted = false;
};

}  // namespace hideaway
