/*
 * Drives the ads manager and the offline-play allowance with neither a real ad provider nor a real
 * network. In the ad cases a scripted network is moved into the manager, which hands its handlers
 * over through Initialise; the test then plays the provider by setting the ready flags and calling
 * those handlers itself. The allowance cases open a preference store in a temporary folder,
 * override reachability and raise stage events to stand for finished games. The last case checks
 * the popup launcher's name lookup with a popup that only counts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/GameCounter.h"
#include "game/stages/LoseStage.h"
#include "game/stages/WinStage.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {
namespace {

// An ad network whose fill and notifications the test controls.
class ScriptedAdNetwork : public AdNetwork {
public:
    // Keeps the handlers so that a test can fire them at a moment of its choosing. Initialised is
    // reported before this returns, so a manager built on this network has already reacted when
    // its fixture constructor ends.
    void Initialise(Handlers h) override {
        handlers = std::move(h);
        if (handlers.initialised) handlers.initialised();
    }
    void SetUserConsent(bool) override {}
    void CreateBanner() override { ++banners; }
    // Loads are counted and never answered, so readiness changes only when a test sets the flags
    // below.
    void LoadInterstitial() override { ++interstitialLoads; }
    void LoadRewarded() override { ++rewardedLoads; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsRewardedReady() const override { return rewardedReady; }
    // A show stays open until the test calls the matching hidden handler; nothing closes it by
    // itself.
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewarded() override { ++rewardedShows; }

    Handlers handlers;
    bool interstitialReady = false;
    bool rewardedReady = false;
    int banners = 0, interstitialLoads = 0, rewardedLoads = 0, interstitialShows = 0, rewardedShows = 0;
};

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        auto owned = std::make_unique<ScriptedAdNetwork>();
        // The raw pointer has to be taken before the move, which leaves owned empty. From then on
        // the manager's side owns the network and the fixture only looks at it.
        network = owned.get();
        ads = &engine.createObject("Ads").addComponent<AdsManager>(std::move(owned));
    }
    engine::Engine engine;
    ScriptedAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, InitialisationShowsTheBannerAndRequestsBothAdvertisements) {
    EXPECT_TRUE(AdsManager::IsInitialized());
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(network->banners, 1);
    EXPECT_EQ(network->interstitialLoads, 1);
    EXPECT_EQ(network->rewardedLoads, 1);
    // Start-up made one interstitial request, so this second round brings the count from 1 to 2
    // while the banner count stays at 1.
    ads->ReLoadAds();
    EXPECT_EQ(network->banners, 1) << "the banner is made once";
    EXPECT_EQ(network->interstitialLoads, 2);
}

TEST_F(AdsManagerTest, RewardedVideoCallsExactlyOneOfItsCallbacks) {
    network->rewardedReady = true;
    struct Case {
        bool rewarded;
        int expectedRewards, expectedCancels;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    // One manager serves both rows, so the second row also shows that a finished show leaves it
    // able to start another.
    for (const auto& c : cases) {
        int rewards = 0, cancels = 0;
        ads->ShowRewardVideo([&] { ++rewards; }, [&] { ++cancels; });
        EXPECT_TRUE(ads->IsShowingReward());
        if (c.rewarded) {
            // The reward arrives before the hidden notice and ends the showing state by itself.
            // The hidden notice that follows must then not be taken for a cancel: row one ends
            // with 1 reward and 0 cancels, row two, with no reward, with 0 and 1.
            network->handlers.rewardReceived();
            EXPECT_FALSE(ads->IsShowingReward());
        }
        network->handlers.rewardedHidden();
        EXPECT_FALSE(ads->IsShowingReward());
        EXPECT_EQ(rewards, c.expectedRewards);
        EXPECT_EQ(cancels, c.expectedCancels);
    }
}

TEST_F(AdsManagerTest, NothingReadyMeansAWarningAndNoCallback) {
    engine::LogCapture capture;
    bool completed = false;
    // Both ready flags are still false. An unready show is dropped altogether: no callback runs,
    // not even the cancel one, and the network is never asked to show.
    ads->ShowInterstitial([&] { completed = true; });
    bool rewarded = false, canceled = false;
    ads->ShowRewardVideo([&] { rewarded = true; }, [&] { canceled = true; });
    EXPECT_FALSE(completed || rewarded || canceled);
    EXPECT_TRUE(capture.contains("Interstitial ad is not ready..."));
    EXPECT_TRUE(capture.contains("Rewarded video is not ready..."));
    EXPECT_EQ(network->interstitialShows + network->rewardedShows, 0);
}

TEST_F(AdsManagerTest, ClosedInterstitialCompletesAndLoadsTheNext) {
    network->interstitialReady = true;
    int completed = 0;
    ads->ShowInterstitial([&] { ++completed; });
    // Read after the show began, so the one extra load can only come from the close.
    const int loadsBefore = network->interstitialLoads;
    network->handlers.interstitialHidden();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(network->interstitialLoads, loadsBefore + 1);
}

// A network whose close never arrives must not hold its caller forever, nor call it twice when the close
// turns up late.
TEST_F(AdsManagerTest, AShowThatNeverClosesGivesItsCallerBackAfterTheTimeLimit) {
    ads->SetShowTimeLimit(2.0f);
    network->interstitialReady = true;
    network->rewardedReady = true;
    engine::LogCapture log;
    int completed = 0, rewards = 0, cancels = 0;
    ads->ShowInterstitial([&] { ++completed; });
    // 110 frames are about 1.83 s, inside the 2 s limit; the 20 after them bring it to about 2.17
    // s, past the limit.
    for (int frame = 0; frame < 110; ++frame) engine.tick(1.0f / 60.0f);
    EXPECT_EQ(completed, 0) << "still inside the limit";
    for (int frame = 0; frame < 20; ++frame) engine.tick(1.0f / 60.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.contains("Interstitial did not report closing"));
    network->handlers.interstitialHidden();
    EXPECT_EQ(completed, 1) << "the late close is not a second completion";

    // The same limit holds for a rewarded show: 130 frames are about 2.17 s. Giving up counts as a
    // cancel and not as a reward.
    ads->ShowRewardVideo([&] { ++rewards; }, [&] { ++cancels; });
    for (int frame = 0; frame < 130; ++frame) engine.tick(1.0f / 60.0f);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(ads->IsShowingReward());
    EXPECT_TRUE(log.contains("Rewarded video did not report closing"));
    // Both late notices are sent in their usual order, and neither may reach the callbacks of the
    // show already given up.
    network->handlers.rewardReceived();
    network->handlers.rewardedHidden();
    EXPECT_EQ(rewards, 0) << "a reward after giving up would pay for a video the caller gave up on";
    EXPECT_EQ(cancels, 1);

    // The next show runs as usual.
    ads->ShowInterstitial([&] { ++completed; });
    network->handlers.interstitialHidden();
    EXPECT_EQ(completed, 2);
    // One warning for each of the two shows given up. The late notices and the normal show at the
    // end add none.
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
}

TEST_F(AdsManagerTest, SecondManagerRemovesItself) {
    engine::GameObject& second = engine.createObject("Ads 2");
    second.addComponent<AdsManager>();
    // The manager may have destroyed its object by the end of the tick, so the test asks the Ref,
    // which turns false then, and no longer uses second.
    engine::Ref<engine::GameObject> ref(second);
    engine.tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(AdsManager::Instance(), ads);
}

// Stands in for a real notice: launching changes nothing but the count.
class CountingPopup : public Popup {
public:
    int launches = 0;
    void Launch() override { ++launches; }
};

class InternetAllowanceTest : public ::testing::Test {
protected:
    InternetAllowanceTest() {
        dir = std::filesystem::temp_directory_path() / ("hideaway-net-" + std::to_string(::getpid()));
        // The folder is emptied and the store opened before the checker and the counter exist, so
        // no count left by an earlier run can reach them.
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        InternetConnectionChecker::Init();
        counter = &engine.createObject("Counter").addComponent<GameCounter>();
        popup = &engine.createObject("Need Internet").addComponent<CountingPopup>();
        engine.createObject("Popups").addComponent<PopupLauncher>(
            std::vector<NamedPopup>{{"NeedInternet", engine::Ref<Popup>(popup)}});
    }
    ~InternetAllowanceTest() override {
        // The override would otherwise carry over into later tests. The store is closed before its
        // folder is deleted.
        engine::Application::clearReachabilityOverride();
        engine::PlayerPrefs::close();
        std::filesystem::remove_all(dir);
    }
    // Raising the event is enough to count as a finished game; no stage object has to exist.
    void FinishGame() { LoseStage::EventStageStart.raise(); }

    std::filesystem::path dir;
    engine::Engine engine;
    GameCounter* counter = nullptr;
    CountingPopup* popup = nullptr;
};

TEST_F(InternetAllowanceTest, ThreeGamesOfflineThenTheStartIsRefusedUntilTheNetworkIsBack) {
    engine::Application::overrideReachability(engine::NetworkReachability::NotReachable);
    InternetConnectionChecker& checker = *InternetConnectionChecker::Instance();
    // Each check comes before the game it allows, so the checks pass with 0, 1 and 2 games
    // finished offline, and the first refusal comes at 3.
    for (int game = 0; game < 3; ++game) {
        EXPECT_TRUE(checker.IsInternetAvailable()) << game;
        FinishGame();
    }
    engine::LogCapture log;
    EXPECT_FALSE(checker.IsInternetAvailable());
    EXPECT_TRUE(log.contains("No network connection")) << "a refused start says why";
    EXPECT_FALSE(checker.IsInternetAvailable());
    // Each of the two refused checks launches the notice; the three allowed ones launched nothing.
    EXPECT_EQ(popup->launches, 2);
    engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // This check is not only a query: passing it while online clears the games used up, which is
    // why the offline check after it passes again.
    EXPECT_TRUE(checker.IsInternetAvailable());
    engine::Application::overrideReachability(engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(checker.IsInternetAvailable()) << "a press with the network resets the allowance";
}

TEST_F(InternetAllowanceTest, OfflineSwitchWinsOverARealNetwork) {
    engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Application::setOfflineForced(true);
    EXPECT_FALSE(engine::Application::isInternetReachable());
    // Switched back by hand, because the fixture's destructor clears only the reachability
    // override.
    engine::Application::setOfflineForced(false);
    EXPECT_TRUE(engine::Application::isInternetReachable());
}

TEST_F(InternetAllowanceTest, EveryFinishedGameCountsOnceAndIsStored) {
    // A win and a loss feed the same counter, and the total is read both from the component and
    // from the store to show that the two agree.
    WinStage::EventStageStart.raise();
    LoseStage::EventStageStart.raise();
    EXPECT_EQ(counter->PlayedGameCount(), 2);
    EXPECT_EQ(engine::PlayerPrefs::getInt("PlayedGameCount"), 2);
}

TEST(PopupLauncherTest, LaunchesByExactNameAndIgnoresUnknownNames) {
    engine::Engine engine;
    auto& popup = engine.createObject("No Ad").addComponent<CountingPopup>();
    auto& launcher = engine.createObject("Popups").addComponent<PopupLauncher>(
        std::vector<NamedPopup>{{"No Ad", engine::Ref<Popup>(popup)}});
    // Only this call matches the registered name. The next differs in case and the one after it
    // lacks the space, so the count stays at 1.
    launcher.Launch("No Ad");
    launcher.Launch("no ad");
    launcher.Launch("NoAd");
    launcher.Launch("");
    EXPECT_EQ(popup.launches, 1);
}

}  // namespace
}  // namespace hideaway
