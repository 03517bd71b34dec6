/*
 * Runs the simulated ad network on hand-fed time, partly under the ads manager and partly alone. A
 * load resolves after a set latency and is filled or failed by policy, fill rate and reachability;
 * a show then counts down and ends by itself or by a close call, depending on the policy. The
 * tests step time to just before and just after each limit and look at readiness, callbacks and
 * the presentation. Reachability is process-wide state, so whatever overrides it clears it again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SimulatedAdNetwork.h"

namespace hideaway {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// With a fill rate of 1 every load succeeds unless the policy or the network prevents it. The
// times set the limits used below: loads take 1 s, an interstitial lasts 5 s and may be closed
// after 3 s, a rewarded video lasts 15 s.
AdSettings TestAdSettings() {
    AdSettings s;
    s.bannerAdUnit = "00000000000000b1";
    s.interstitialAdUnit = "00000000000000a1";
    s.rewardedAdUnit = "00000000000000c1";
    s.loadLatencySeconds = 1.0f;
    s.fillRate = 1.0f;
    s.interstitialSeconds = 5.0f;
    s.interstitialCloseAfterSeconds = 3.0f;
    s.rewardedSeconds = 15.0f;
    return s;
}

// The ads manager over our simulated network, on the game's clock.
class SimulatedAdsTest : public ::testing::Test {
protected:
    SimulatedAdsTest() {
        engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~SimulatedAdsTest() override { engine::Application::clearReachabilityOverride(); }

    // The manager requests its first loads while it is being created, so the load latency counts
    // from this call.
    void Start(AdPolicy policy, AdSettings settings = TestAdSettings()) {
        auto owned = std::make_unique<SimulatedAdNetwork>(settings, policy);
        network = owned.get();
        ads = &engine.createObject("Ads").addComponent<AdsManager>(std::move(owned));
    }
    // Runs whole frames and may overshoot by about one, so the tests keep a margin around each
    // limit, such as 0.9 s and 1.1 s around 1 s.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) engine.tick(Frame);
    }
    // Usable only after Start, since network is null until then.
    const AdPresentation& Shown() const { return *network->Presentation(); }

    engine::Engine engine;
    SimulatedAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(SimulatedAdsTest, LoadsAreReadyAfterTheLatencyAndTheBannerSitsShown) {
    Start(AdPolicy::Interactive);
    EXPECT_TRUE(network->BannerVisible());
    Run(0.9f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsRewardVideoReady());
    // 0.9 s and 0.2 s add up to 1.1 s, just past the 1 s latency.
    Run(0.2f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardVideoReady());
}

TEST_F(SimulatedAdsTest, NothingFillsWhenUnfilledOfflineOrAtAFillRateOfZero) {
    struct Case {
        const char* name;
        AdPolicy policy;
        float fillRate;
        bool offline;
    };
    const Case cases[] = {{"unfilled", AdPolicy::Unfilled, 1.0f, false},
                          {"fill rate zero", AdPolicy::Complete, 0.0f, false},
                          {"offline", AdPolicy::Complete, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::overrideReachability(
            c.offline ? engine::NetworkReachability::NotReachable
                      : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AdSettings settings = TestAdSettings();
        settings.fillRate = c.fillRate;
        // The network is driven directly here, with no manager that could ask for loads of its own
        // and upset the counts.
        SimulatedAdNetwork net(settings, c.policy);
        int loaded = 0, failed = 0;
        AdNetwork::Handlers h;
        h.interstitialLoaded = h.rewardedLoaded = [&] { ++loaded; };
        // Both kinds share one counter, so the 2 expected below is one failure for the
        // interstitial and one for the rewarded video. A load that does not fill is reported as
        // failed, not left unanswered.
        h.interstitialLoadFailed = h.rewardedLoadFailed = [&] { ++failed; };
        net.Initialise(std::move(h));
        net.LoadInterstitial();
        net.LoadRewarded();
        net.Tick(2.0f);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failed, 2);
        EXPECT_FALSE(net.IsInterstitialReady() || net.IsRewardedReady());
    }
}

TEST(SimulatedAdNetworkTest, AboutTheConfiguredShareOfLoadsFill) {
    AdSettings settings = TestAdSettings();
    settings.fillRate = 0.25f;
    SimulatedAdNetwork net(settings, AdPolicy::Complete);
    int loaded = 0;
    AdNetwork::Handlers h;
    h.interstitialLoaded = [&] { ++loaded; };
    net.Initialise(std::move(h));
    engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    for (int i = 0; i < 400; ++i) {
        net.LoadInterstitial();
        // One second is exactly the latency, so each load is settled within its own round. A
        // filled one is then shown and completed to use it up, so that the next round is a new
        // draw.
        net.Tick(1.0f);
        if (net.IsInterstitialReady()) {
            net.ShowInterstitial();
            net.CompletePresentation();
        }
    }
    engine::Application::clearReachabilityOverride();
    // For independent draws the standard deviation is sqrt(400 * 0.25 * 0.75), about 8.7, so
    // bounds 40 away from 100 leave more than four deviations on each side.
    EXPECT_GT(loaded, 60);  // a quarter of 400 is 100
    EXPECT_LT(loaded, 140);
}

// Which callback a rewarded video calls depends on whether it reached its end before it closed.
TEST(SimulatedRewardedTest, ARewardedVideoCallsOnlyTheCallbackOfHowItEnded) {
    engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    struct Case {
        const char* name;
        AdPolicy policy;
        float watchSeconds;  // before the close button is pressed (interactive only)
        int rewards, cancels;
    };
    const Case cases[] = {
        {"closed early", AdPolicy::Interactive, 5.0f, 0, 1},
        {"watched to the end, then closed", AdPolicy::Interactive, 15.5f, 1, 0},
        {"headless complete", AdPolicy::Complete, 0.0f, 1, 0},
        {"headless cancel", AdPolicy::Cancel, 0.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each row, so that its manager is not a second one next to the manager
        // of the row before.
        engine::Engine engine;
        auto owned = std::make_unique<SimulatedAdNetwork>(TestAdSettings(), c.policy);
        SimulatedAdNetwork& net = *owned;
        AdsManager& manager = engine.createObject("Ads").addComponent<AdsManager>(std::move(owned));
        // 90 frames are 1.5 s, past the 1 s load latency.
        for (int i = 0; i < 90; ++i) engine.tick(Frame);
        ASSERT_TRUE(manager.IsRewardVideoReady());
        int rewards = 0, cancels = 0;
        // Starts as true, so the check at the end passes only if the reward callback ran and found
        // the showing state already over.
        bool showingAtReward = true;
        manager.ShowRewardVideo(
            [&] {
                ++rewards;
                showingAtReward = manager.IsShowingReward();
            },
            [&] { ++cancels; });
        if (c.policy == AdPolicy::Interactive) {
            EXPECT_EQ(net.Presentation()->Showing(), AdKind::Rewarded);
            EXPECT_TRUE(net.Presentation()->CanClose()) << "a rewarded video may be closed at any moment";
            // 5 s stops well short of the 15 s length, 15.5 s goes just past it. Even past its end
            // an interactive video stays up until it is closed.
            for (float t = 0.0f; t < c.watchSeconds; t += Frame) engine.tick(Frame);
            EXPECT_EQ(net.Presentation()->IsShowing(), true) << "nobody pressed close yet";
            net.ClosePresentation();
        } else {
            // 16 s is longer than the 15 s video, so a headless show has ended by itself, with no
            // close call.
            for (int i = 0; i < 60 * 16; ++i) engine.tick(Frame);
        }
        EXPECT_FALSE(net.Presentation()->IsShowing());
        EXPECT_FALSE(manager.IsShowingReward());
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(cancels, c.cancels);
        if (rewards) {
            EXPECT_FALSE(showingAtReward) << "the reward ends the showing state before the close";
        }
    }
    engine::Application::clearReachabilityOverride();
}

TEST_F(SimulatedAdsTest, AnInterstitialCountsDownAndClosesOnlyOnceItsCloseButtonIsThere) {
    Start(AdPolicy::Interactive);
    Run(1.1f);
    int completed = 0;
    ads->ShowInterstitial([&] { ++completed; });
    EXPECT_EQ(Shown().Showing(), AdKind::Interstitial);
    EXPECT_FLOAT_EQ(Shown().SecondsLeft(), 5.0f);
    Run(2.0f);
    EXPECT_NEAR(Shown().SecondsLeft(), 3.0f, 0.05f);
    EXPECT_FALSE(Shown().CanClose());
    // A close request before the button is there is ignored, not remembered: the interstitial is
    // still up afterwards.
    network->ClosePresentation();
    EXPECT_TRUE(Shown().IsShowing()) << "no close button during the first three seconds";
    // 2.0 s and 1.1 s make 3.1 s: past the 3 s at which closing is allowed, but before the 5 s
    // end, so it is the close call that ends the show.
    Run(1.1f);
    EXPECT_TRUE(Shown().CanClose());
    network->ClosePresentation();
    EXPECT_FALSE(Shown().IsShowing());
    EXPECT_EQ(completed, 1);
    // Showing used up the loaded ad. The next load starts at the close and needs its own 1 s,
    // which the run below covers.
    EXPECT_FALSE(ads->IsInterstitialReady());
    Run(1.1f);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the next one is loaded after the close";
}

TEST_F(SimulatedAdsTest, ABannerSwitchedOffInTheSettingsNeverShows) {
    AdSettings settings = TestAdSettings();
    settings.bannerEnabled = false;
    Start(AdPolicy::Complete, settings);
    // The reload shows that the banner also stays off through a second round of requests.
    ads->ReLoadAds();
    EXPECT_FALSE(network->BannerVisible());
}

TEST(AdPolicyTest, NamesOfTheCommandLine) {
    EXPECT_EQ(ParseAdPolicy("complete"), AdPolicy::Complete);
    EXPECT_EQ(ParseAdPolicy("cancel"), AdPolicy::Cancel);
    EXPECT_EQ(ParseAdPolicy("unfilled"), AdPolicy::Unfilled);
    EXPECT_EQ(ParseAdPolicy("interactive"), AdPolicy::Interactive);
    // Matching is case-sensitive, and an unknown name gives no value instead of falling back to
    // some policy.
    EXPECT_EQ(ParseAdPolicy("Complete"), std::nullopt);
    EXPECT_EQ(ParseAdPolicy(""), std::nullopt);
}

}  // namespace
}  // namespace hideaway
