/*
 * Checks that a watch-video button is held back until a rewarded video can be shown. MakeButton
 * builds a button, a spinner child and their controller over an ads manager whose network is ready
 * when told. The tests then change that flag, the reachability or the debug switch, run frames
 * where time matters, and read the button and the spinner. The button and spinner pointers follow
 * the latest MakeButton call, so checks on an earlier button must come before the next call.
 */
#include "game/ads/RewardButtonController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"

namespace hideaway {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A rewarded video that is ready when the test says so.
class ReadyWhenToldNetwork : public NullAdNetwork {
public:
    bool IsRewardedReady() const override { return ready; }
    bool ready = false;
};

class RewardButtonControllerTest : public ::testing::Test {
protected:
    RewardButtonControllerTest() {
        engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto owned = std::make_unique<ReadyWhenToldNetwork>();
        network = owned.get();
        engine.createObject("Ads").addComponent<AdsManager>(std::move(owned));
    }
    ~RewardButtonControllerTest() override { engine::Application::clearReachabilityOverride(); }

    RewardButtonController& MakeButton(bool autoStart, bool debug = false) {
        engine::GameObject& root = engine::createUIObject("Watch Video");
        // The object stays inactive while it is put together, so the controller does not start
        // before its references and settings are filled in. Activating it at the end starts it,
        // and the tests can read the result without running a frame.
        root.setActive(false);
        button = &root.addComponent<engine::Button>();
        spinner = &engine::createUIObject("Spinner", &root.transform()).addComponent<engine::Image>();
        auto& controller = root.addComponent<RewardButtonController>();
        controller.videoButton = engine::Ref<engine::Button>(*button);
        controller.spinnerImage = engine::Ref<engine::Image>(*spinner);
        controller.rotationSpeed = 90.0f;
        controller.autoStart = autoStart;
        controller.debug = debug;
        root.setActive(true);
        return controller;
    }
    bool Spinning() const { return spinner->gameObject().activeSelf(); }
    float SpinnerAngle() const { return spinner->transform().localEulerAngles().z; }

    engine::Engine engine;
    ReadyWhenToldNetwork* network = nullptr;
    engine::Button* button = nullptr;
    engine::Image* spinner = nullptr;
};

TEST_F(RewardButtonControllerTest, TheButtonWaitsBehindASpinnerUntilAVideoCanBeShown) {
    MakeButton(true);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(Spinning());
    // 30 frames at 60 a second are 0.5 s, and 0.5 * 90 is 45 degrees. The tolerance of 2 covers
    // one frame more or less, which is 1.5 degrees.
    engine.tickFrames(30, Frame);
    EXPECT_NEAR(SpinnerAngle(), 45.0f, 2.0f) << "half a second at 90 degrees a second";
    network->ready = true;
    // One frame is enough, because the controller keeps looking for a ready video while it waits.
    engine.tickFrames(1, Frame);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(Spinning());
}

TEST_F(RewardButtonControllerTest, NoNetworkOrTheDebugSwitchKeepsItSpinning) {
    struct Case {
        const char* name;
        bool online;
        bool debug;
    };
    for (const Case& c : {Case{"offline", false, false}, Case{"debug", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::Application::overrideReachability(
            c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable);
        // A video is ready in both rows, so only the missing network or the debug switch can be
        // what holds the button back.
        network->ready = true;
        MakeButton(true, c.debug);
        engine.tickFrames(120, Frame);
        EXPECT_FALSE(button->interactable());
        EXPECT_TRUE(Spinning());
    }
}

TEST_F(RewardButtonControllerTest, RestartWaitsAgainOnlyOnceItHasWaited) {
    // Without auto start the button is left usable, and Restart must not push it into a wait it
    // never had.
    RewardButtonController& idle = MakeButton(false);
    EXPECT_FALSE(Spinning()) << "without auto start the spinner is put away";
    idle.Restart();
    EXPECT_FALSE(Spinning()) << "never started, so nothing to restart";
    EXPECT_TRUE(button->interactable());

    network->ready = true;
    // From here on button and spinner belong to this second controller.
    RewardButtonController& used = MakeButton(true);
    EXPECT_TRUE(button->interactable()) << "a ready video lets the button be pressed at once";
    network->ready = false;  // the video was watched; the next is loading
    used.Restart();
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(Spinning());
    // No frame has run since the restart, so the spinner must stand at its starting angle.
    EXPECT_NEAR(SpinnerAngle(), 0.0f, 0.01f);
}

}  // namespace
}  // namespace hideaway
