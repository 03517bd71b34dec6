#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

// What the ad network shows, drawn over everything: a full-screen advertisement with its countdown and close
// button, and the fixed banner at the bottom centre. It only draws the network's state and passes the close
// button on; the network decides what a close means (a rewarded video closed early grants nothing).
class AdPanel : public engine::Component {
public:
    static constexpr const char* InterstitialTitle = "ADVERTISEMENT";
    static constexpr const char* RewardedTitle = "REWARDED VIDEO";
    static constexpr const char* RewardEarnedText = "REWARD EARNED!";
    static constexpr const char* CloseEarlyText = "CLOSE NOW AND LOSE THE REWARD";
    static constexpr const char* BannerText = "BANNER ADVERTISEMENT";

    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> hint;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> banner;

    // Its own canvas above the screens, the popups and the notices.
    static AdPanel& Create(engine::Transform* parent = nullptr);

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The close button's press.
    void OnCloseClick();

protected:
    bool wantsFrameCallbacks() const override { return true; }

private:
    void Refresh();
    engine::Subscription closeClick;
};

}  // namespace hideaway
