// The rewarded offers through the real ad panel: the simulated network with nobody but the test at the
// panel's buttons, so a video is closed early or watched to its end exactly as a player would.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/GameFixture.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SimulatedAdNetwork.h"
#include "game/common/CharactersSpawner.h"
#include "game/common/GameCounter.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/events/RoundEvents.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/ui/AdPanel.h"
#include "game/ui/GetExtraSecondsPopup.h"
#include "game/ui/popups/CoinOfferPopup.h"
#include "game/ui/popups/OfferPopups.h"
#include "game/ui/popups/PlayAsHunterPopup.h"
#include "game/ui/popups/ReviewPopup.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

// Shared ground for the offers: ads, game counter, launcher, ad panel and joystick on top of the
// engine that GameFixture provides. Build is left to each test or derived fixture, since remote
// values have to be set before it.
class OfferPopupTest : public testing::GameFixture {
protected:
    OfferPopupTest() {
        engine::PlayerPrefs::deleteAll();
        engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The reachability override and the preferences are static state that outlives the engine, so
    // they are cleared for the next test.
    ~OfferPopupTest() override {
        engine::Application::clearReachabilityOverride();
        engine::PlayerPrefs::deleteAll();
    }

    // Each call also marks the cloud as ready and loaded, so one call is enough to make a value
    // count, and repeating it does no harm.
    void Remote(std::string_view key, RemoteConfigValues::Value value) {
        cloud.SetReadyToUse(true);
        cloud.SetRemoteLoaded(true);
        cloud.RemoteConfig().SetActivated(key, std::move(value));
    }

    // The load time decides whether a video is ready when a test starts: the closing one-second
    // run covers the default 0.5 seconds, but not a load of 100.
    void Build(float loadSeconds = 0.5f) {
        AdSettings settings;
        settings.loadLatencySeconds = loadSeconds;
        settings.fillRate = 1.0f;
        settings.rewardedAdUnit = "test-rewarded";
        settings.interstitialAdUnit = "test-interstitial";
        // The video timings in the tests are built around these 15 seconds: 14.5 is just short of
        // the end, 15.5 and 16 are past it.
        settings.rewardedSeconds = 15.0f;
        ads = &engine.createObject("Ads").addComponent<AdsManager>(
            std::make_unique<SimulatedAdNetwork>(settings, AdPolicy::Interactive));
        counter = &engine.createObject("Game Counter").addComponent<GameCounter>();
        launcher = &engine.createObject("Popups").addComponent<PopupLauncher>();
        BuildOffers(theme::ScreenCanvas("Offers", nullptr, 35).transform(), *launcher);
        panel = &AdPanel::Create();
        joystick = &FixedJoystick::Create(nullptr);
        Run(1.0f);  // the first video loads
    }

    // The small tolerance keeps rounding in the running sum from adding a frame, so Run(0.5f) is
    // 30 frames.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) frame(Frame);
    }
    // Runs one frame after the click so that its effects can be checked straight away. The result
    // tells whether the click hit something by that name.
    bool Click(std::string_view name) {
        const bool hit = engine::UIInput::current().click(name);
        frame(Frame);
        return hit;
    }
    bool PanelShown() const { return panel->fullScreen->activeInHierarchy(); }
    // An object that cannot be found counts as not active, and so does one with an inactive
    // parent.
    bool Active(std::string_view name) const {
        const engine::GameObject* object = engine.find(name);
        return object && object->activeInHierarchy();
    }
    // No round is played: raising the lose event is all that the counter and the offers need to
    // see a game as finished.
    void FinishGame() { RoundEvents::LoseStageStart.raise(); }

    static constexpr float Frame = 1.0f / 60.0f;
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    AdsManager* ads = nullptr;
    GameCounter* counter = nullptr;
    PopupLauncher* launcher = nullptr;
    AdPanel* panel = nullptr;
    FixedJoystick* joystick = nullptr;
};

// Starts every test with the extra seconds offer already launched and half a second old; the
// decline test depends on that age.
class ExtraSecondsTest : public OfferPopupTest {
protected:
    ExtraSecondsTest() {
        Build();
        // Both subscriptions are made before the launch so that no grant or refusal can be missed.
        grants = RoundEvents::ApplyExtraSeconds.subscribe([this](float s) {
            ++granted;
            seconds = s;
        });
        skips = RoundEvents::SkipExtraSecondsAd.subscribe([this] { ++skipped; });
        launcher->Launch(GetExtraSecondsPopup::Name);
        Run(0.5f);
    }
    int granted = 0, skipped = 0;
    float seconds = 0.0f;
    // Declared after the counters, so they are dropped before the values their callbacks write to.
    engine::Subscription grants, skips;
};

TEST_F(ExtraSecondsTest, AVideoClosedBeforeItsEndGrantsNothingAndLeavesTheOfferOpen) {
    ASSERT_TRUE(Active(GetExtraSecondsPopup::Name));
    EXPECT_FALSE(joystick->getComponentInParent<engine::Canvas>()->enabled())
        << "put away while the offer is open";
    ASSERT_TRUE(Click("Extra Seconds Button"));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(panel->title->text(), AdPanel::RewardedTitle);
    // Five of the fifteen seconds: the close button then cancels the video instead of collecting
    // its reward.
    Run(5.0f);
    ASSERT_TRUE(Click("Ad Close Button"));
    Run(0.2f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(skipped, 0) << "a cancelled video is not a refusal";
    EXPECT_TRUE(Active(GetExtraSecondsPopup::Name));
    const engine::GameObject* watch = engine.find("Extra Seconds Button");
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->getComponent<engine::Button>()->interactable()) << "the player may try again";
}

TEST_F(ExtraSecondsTest, AVideoWatchedToItsEndGrantsTenSecondsOnceAndGivesTheStickBack) {
    ASSERT_TRUE(Click("Extra Seconds Button"));
    Run(14.5f);
    EXPECT_EQ(granted, 0) << "half a second of the video is left";
    // Sixteen seconds in all, one past the end of the video.
    Run(1.5f);
    ASSERT_TRUE(PanelShown()) << "the panel waits for the close button after the countdown";
    EXPECT_EQ(panel->hint->text(), AdPanel::RewardEarnedText);
    // Waiting longer does not help: the grant hangs on the close button, not on the countdown.
    Run(2.0f);
    EXPECT_EQ(granted, 0) << "the seconds wait until the level can be seen again";
    ASSERT_TRUE(Click("Ad Close Button"));
    Run(1.0f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(seconds, 10.0f);
    EXPECT_EQ(skipped, 0);
    EXPECT_FALSE(Active(GetExtraSecondsPopup::Name));
    EXPECT_TRUE(joystick->getComponentInParent<engine::Canvas>()->enabled());
    // The result is ignored on purpose, as there should be no button left to hit; what matters is
    // that the count stays at one.
    Click("Ad Close Button");
    Run(1.0f);
    EXPECT_EQ(granted, 1) << "nothing more to close, nothing more granted";
}

// The close button takes the cover away in the same input phase: nothing read or tapped later in that frame
// may find a cover over a screen that is already uncovered.
TEST_F(ExtraSecondsTest, TheAdPanelIsGoneTheMomentItsCloseButtonIsPressed) {
    ASSERT_TRUE(Click("Extra Seconds Button"));
    Run(16.0f);
    ASSERT_TRUE(PanelShown());
    // Uses the input system directly because the Click helper runs a whole frame, which would hide
    // whether the panel goes within the input phase itself.
    ASSERT_TRUE(engine::UIInput::current().click("Ad Close Button"));
    engine::UIInput::current().processInput();
    EXPECT_FALSE(PanelShown());
    // Neither the cover nor its button may still be found by input, even though no frame has run.
    EXPECT_EQ(engine::UIInput::find("Ad Cover"), nullptr);
    EXPECT_EQ(engine::UIInput::find("Ad Close Button"), nullptr);
}

TEST_F(ExtraSecondsTest, DecliningGivesTheRoundUpOnlyOnceTheButtonWakes) {
    const engine::GameObject* decline = engine.find("Extra Seconds No Thanks");
    ASSERT_NE(decline, nullptr);
    EXPECT_FALSE(decline->getComponent<engine::Button>()->interactable()) << "half a second after the launch";
    // About 1.1 seconds after the launch, by which time the decline button has become usable.
    Run(0.6f);
    ASSERT_TRUE(Click("Extra Seconds No Thanks"));
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(Active(GetExtraSecondsPopup::Name));
}

// One reason for having no video to offer. The label becomes part of the test's name, and
// loadSeconds is passed on to Build.
struct GiveUpCase {
    const char* label;
    bool network;
    float loadSeconds;
};

// Derives from the plain fixture because ExtraSecondsTest builds and launches in its constructor,
// before a case could be applied.
class ExtraSecondsGiveUpTest : public OfferPopupTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(ExtraSecondsGiveUpTest, NothingOpensAndTheRoundIsGivenUp) {
    Build(GetParam().loadSeconds);
    // The connection is cut after Build, when the 0.5 second load is done, so in that case the
    // missing network alone decides. In the other case the network is there, but just one of the
    // 100 seconds of loading has passed.
    if (!GetParam().network)
        engine::Application::overrideReachability(engine::NetworkReachability::NotReachable);
    int skipped = 0, granted = 0;
    auto skip = RoundEvents::SkipExtraSecondsAd.subscribe([&] { ++skipped; });
    auto grant = RoundEvents::ApplyExtraSeconds.subscribe([&](float) { ++granted; });
    launcher->Launch(GetExtraSecondsPopup::Name);
    Run(1.0f);
    // The refusal is raised without a tap, and exactly once, so the round is not left waiting for
    // an offer that cannot open.
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(Active(GetExtraSecondsPopup::Name));
    EXPECT_FALSE(PanelShown());
}

// The last argument turns each label into the test name's suffix, so labels must be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offers, ExtraSecondsGiveUpTest,
                         ::testing::Values(GiveUpCase{"NoNetwork", false, 0.5f},
                                           GiveUpCase{"NoVideoYet", true, 100.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first free offer comes at the first start after a finished game; then one every five games, for a
// video.
TEST_F(OfferPopupTest, PlayAsHunterFirstFreeThenEveryFiveGames) {
    Build();
    PlayAsHunterPopup* offer = PlayAsHunterPopup::Instance();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->TryToShow()) << "a new install has played nothing yet";
    FinishGame();
    ASSERT_TRUE(offer->TryToShow());
    EXPECT_TRUE(offer->IsOpen());
    EXPECT_TRUE(Active("Play As Hunter Free"));
    EXPECT_FALSE(Active("Play As Hunter Video"));
    EXPECT_TRUE(engine::PlayerPrefs::hasKey(PlayAsHunterPopup::PrefFirstShow));
    // The offer stores the number of games finished when it was shown, and the next offer is
    // counted from there.
    EXPECT_EQ(engine::PlayerPrefs::getInt(PlayAsHunterPopup::PrefLastRound), 1);
    ASSERT_TRUE(Click("Play As Hunter Close"));
    Run(0.5f);
    EXPECT_FALSE(offer->IsOpen());
    // Closing the offer moves this number on just as accepting does: 2 after this first offer, 3
    // after the second.
    EXPECT_EQ(engine::PlayerPrefs::getInt(PlayAsHunterPopup::PrefNumber), 2);
    EXPECT_FALSE(CharactersSpawner::PlayerForcedAsHunter()) << "declining starts nothing";

    // Games 2 to 5 bring no offer; the sixth start (five after the first offer) does, and costs a video.
    for (int game = 2; game <= 6; ++game) {
        SCOPED_TRACE(game);
        // Asked before the game is finished: in the last pass five games are counted, 5 - 1 = 4,
        // still too few. After the loop it is 6 - 1 = 5, and the offer is due.
        EXPECT_FALSE(offer->TryToShow());
        FinishGame();
    }
    // The rating popup is put away, if it is up, so that the offer is tried with no other popup
    // open.
    if (ReviewPopup::Current() && ReviewPopup::Current()->IsOpen())
        Click("Review Later");  // the fourth game's
    Run(0.5f);
    ASSERT_TRUE(offer->TryToShow());
    EXPECT_FALSE(Active("Play As Hunter Free"));
    EXPECT_TRUE(Active("Play As Hunter Video"));
    Run(0.5f);
    ASSERT_TRUE(Click("Play As Hunter Video"));
    ASSERT_TRUE(PanelShown());
    Run(15.5f);
    ASSERT_TRUE(Click("Ad Close Button"));
    Run(0.5f);
    // Being forced as the hunter follows from the finished video; the free offer, closed earlier,
    // left it unset.
    EXPECT_TRUE(CharactersSpawner::PlayerForcedAsHunter());
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_EQ(engine::PlayerPrefs::getInt(PlayAsHunterPopup::PrefNumber), 3);
}

TEST_F(OfferPopupTest, APlayerDrawnAsTheHunterGetsNoFreeOffer) {
    Build();
    PlayAsHunterPopup* offer = PlayAsHunterPopup::Instance();
    CharactersSpawner::EventPlayerChoosenAsHunter.raise();
    FinishGame();
    EXPECT_FALSE(offer->TryToShow()) << "one game is far from the five of a paid offer";
    // Being drawn as the hunter uses up the free first offer although nothing was shown.
    EXPECT_TRUE(engine::PlayerPrefs::hasKey(PlayAsHunterPopup::PrefFirstShow));
}

TEST_F(OfferPopupTest, RemoteSwitchAndCapping) {
    // The capping is the number of games between two offers. Counting from an offer at game 1, a
    // capping of 2 opens the next at game 3, while 0 falls back to five and opens it at game 6.
    const struct {
        const char* label;
        bool allowed;
        int64_t capping;
        int firstPaidGame;  // 0: never
    } cases[] = {{"off", false, 5, 0}, {"capping 0 keeps five", true, 0, 6}, {"capping 2", true, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::PlayerPrefs::deleteAll();
        // Pretends that the free offer was shown at game 1 and that one game has been played, so
        // the loop's counter below equals the number of finished games. This is stored before the
        // counter and the offer are created.
        engine::PlayerPrefs::setInt(PlayAsHunterPopup::PrefFirstShow, 1);
        engine::PlayerPrefs::setInt(PlayAsHunterPopup::PrefLastRound, 1);
        engine::PlayerPrefs::setInt(GameCounter::PrefPlayedGameCount, 1);
        Remote(RemoteKeys::HunterModeOffer, c.allowed);
        Remote(RemoteKeys::HunterModeOfferCapping, c.capping);
        auto& counterObject = engine.createObject("Counter " + std::string(c.label));
        counterObject.addComponent<GameCounter>();
        auto& canvas = theme::ScreenCanvas(std::string("Offers ") + c.label, nullptr, 35);
        PlayAsHunterPopup& offer = PlayAsHunterPopup::Create(canvas.transform());
        frame();
        int opened = 0;
        // Eight tries go two past the latest expected opening, so a case that should never open
        // has had its chance.
        for (int played = 1; played <= 8 && opened == 0; ++played) {
            if (offer.TryToShow()) opened = played;
            if (!opened) FinishGame();
        }
        EXPECT_EQ(opened, c.firstPaidGame);
        // Each case makes its own counter and offer. They are removed, and a frame is run, before
        // the next case so that two counters do not count the same finished game.
        engine.destroy(counterObject);
        engine.destroy(canvas);
        frame();
    }
}

// Keeps the events' names and their "State" or "Response", in order.
struct EventNames : AnalyticsSink {
    std::vector<std::string> seen;
    // Builds one line per event, such as "Session_Money_Offer Shown". Other parameters and values
    // that are not strings are left out, so an event without a state is just its name.
    void Write(const AnalyticsEvent& event) override {
        std::string line = event.name;
        for (const auto& p : event.parameters) {
            if (p.name != "State" && p.name != "Response") continue;
            if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + *text;
        }
        seen.push_back(line);
    }
};

class CoinOfferTest : public OfferPopupTest {
protected:
    // The amount and the sink are set before Build, so the offers are made with 250 coins to give,
    // and an event sent while building would show up in the expected lists too.
    CoinOfferTest() {
        Money::Init();
        engine.createObject("Rewards").addComponent<RewardSystem>();
        Remote(RemoteKeys::SessionMoneyOfferAmount, int64_t{250});
        Analytics::SetSink(events);
        Build();
    }
    // The sink is static, so it is detached before the next test.
    ~CoinOfferTest() override { Analytics::SetSink(nullptr); }
    // Set up by its initializer, so it already exists when the constructor body hands it to
    // Analytics.
    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
};

TEST_F(CoinOfferTest, AWatchedVideoFliesTheGiftIntoTheWalletAndThenCloses) {
    launcher->Launch(CoinOfferPopup::WelcomeBackName);
    Run(0.5f);
    ASSERT_TRUE(Active("Welcome Back Panel"));
    EXPECT_EQ(engine.find("Welcome Back Amount")->getComponent<engine::Text>()->text(), "250");
    ASSERT_TRUE(Click("Welcome Back Get"));
    Run(15.5f);
    ASSERT_TRUE(Click("Ad Close Button"));
    EXPECT_TRUE(Active("Welcome Back Panel")) << "open while the coins fly";
    Run(2.0f);
    EXPECT_FLOAT_EQ(Money::Instance()->RawBalance(), 250.0f);
    EXPECT_FALSE(Active("Welcome Back Panel"));
    // Compares the whole list, so the order counts and an extra event fails the test as well.
    EXPECT_EQ(events->seen,
              (std::vector<std::string>{"Session_Money_Offer Shown", "Session_Money_Offer AdsAccepted",
                                        "Ads_Shown", "Got_Money"}));
}

// Both offers are made whole with the scene: their first launch, late in a session, adds no object (their
// coins were made when they were built).
TEST_F(CoinOfferTest, AnOfferAddsNoObjectAtItsFirstLaunch) {
    struct Offer {
        const char* name;
        const char* panel;
    };
    for (const Offer& offer : {Offer{CoinOfferPopup::WelcomeBackName, "Welcome Back Panel"},
                               Offer{CoinOfferPopup::MoneyOfferName, "Money Offer Panel"}}) {
        SCOPED_TRACE(offer.name);
        // Counted anew for each offer, right before its launch, so nothing done for the previous
        // one is included.
        const size_t objects = engine.objects().size();
        launcher->Launch(offer.name);
        Run(0.5f);
        EXPECT_TRUE(Active(offer.panel));
        EXPECT_EQ(engine.objects().size(), objects);
    }
}

TEST_F(CoinOfferTest, AVideoClosedEarlyClosesTheOfferWithNoCoins) {
    launcher->Launch(CoinOfferPopup::MoneyOfferName);
    Run(0.5f);
    ASSERT_TRUE(Click("Money Offer Get"));
    // Three of the fifteen seconds. Unlike the extra seconds offer, which stays open for another
    // try, this one closes after a cancelled video.
    Run(3.0f);
    ASSERT_TRUE(Click("Ad Close Button"));
    Run(1.0f);
    EXPECT_FLOAT_EQ(Money::Instance()->RawBalance(), 0.0f);
    EXPECT_FALSE(Active("Money Offer Panel"));
    // A cancelled video counts as declined and reports no Ads_Shown.
    EXPECT_EQ(events->seen, (std::vector<std::string>{"Money_Amount_Offer_Event Shown",
                                                      "Money_Amount_Offer_Event Declined"}));
}

TEST_F(CoinOfferTest, TheRatingIsAskedForAfterTheFourthGameOnly) {
    // Runs two games past the fourth to show that the rating is not asked for again.
    for (int game = 1; game <= 6; ++game) {
        SCOPED_TRACE(game);
        FinishGame();
        Run(0.3f);
        EXPECT_EQ(Active("Review Panel"), game == 4);
        if (game == 4) {
            // The panel has to be closed here, or the check after the fifth game would still find
            // it open.
            ASSERT_TRUE(Click("Review Later"));
            Run(0.5f);
        }
    }
    // One answer gives one event; showing the panel reports nothing.
    EXPECT_EQ(events->seen, (std::vector<std::string>{"Rate_Us No"}));
}

}  // namespace
}  // namespace hideaway
