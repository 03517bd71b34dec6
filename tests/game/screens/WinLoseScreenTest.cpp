/*
 * Plays a round's end from the stage change to the return to the menu, and checks what the win and
 * lose screens show, pay and leave behind. Build assembles the scene and must come after any
 * Remote call and before everything else; EndRound then supplies the names and changes the stage.
 * Time moves only when Run, Click or a direct frame call steps it, so animation times can be
 * compared with exact limits. Advertisements never finish alone: a test calls the handlers
 * captured in AdNetworkState. Coins, stage and banners are then read back from the live
 * components.
 */
#include "game/screens/WinLoseScreen.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/GameFixture.h"
#include "game/TestLevels.h"
#include "game/ads/AdsManager.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/pools/CharactersNamesList.h"
#include "game/progression/LevelChanger.h"
#include "game/screens/ScreenManager.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/ui/CoinCounterAnimator.h"
#include "game/ui/ContinueButton.h"
#include "game/ui/PlayerStatusBanner.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

// An ad network whose advertisements are ready when the test says so and finish when it says so.
struct AdNetworkState {
    // Read at each query, so a test can flip readiness in the middle of a showing and the waiting
    // button notices it.
    bool interstitialReady = false;
    bool rewardedReady = false;
    int interstitialShows = 0;
    int rewardedShows = 0;
    // Filled by Initialise. Calling these by hand is how a test ends an advertisement that was
    // shown.
    AdNetwork::Handlers handlers;
};

// The AdsManager takes ownership of the network, so everything a test must still reach sits in the
// AdNetworkState outside it.
class ScriptedAdNetwork : public AdNetwork {
public:
    explicit ScriptedAdNetwork(AdNetworkState& state) : state(state) {}
    void Initialise(Handlers handlers) override { state.handlers = std::move(handlers); }
    void SetUserConsent(bool) override {}
    void CreateBanner() override {}
    // Loading does nothing here: readiness comes from the flags alone and never changes because a
    // load was asked for.
    void LoadInterstitial() override {}
    void LoadRewarded() override {}
    bool IsInterstitialReady() const override { return state.interstitialReady; }
    bool IsRewardedReady() const override { return state.rewardedReady; }
    // Only counts. The advertisement stays open until the test calls a handler, which lets it
    // check what waits in the meantime.
    void ShowInterstitial() override { ++state.interstitialShows; }
    void ShowRewarded() override { ++state.rewardedShows; }

private:
    AdNetworkState& state;
};

using Names = std::vector<std::pair<std::string, bool>>;

// The game scene's result path: stages, level changer, reward system, the real screen manager with a start
// screen and both result screens, popups and a scripted ad network.
class ResultScreenTest : public testing::GameFixture {
protected:
    // Stored preferences are wiped before Money and the names list are initialised, so no balance
    // or level from an earlier test carries over. The fixed seed makes random choices repeat from
    // run to run.
    ResultScreenTest() {
        engine::PlayerPrefs::deleteAll();
        engine::Random::initState(5);
        engine::Application::overrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Money::Init();
        CharactersNamesList::Init();
    }
    // The reachability override outlives the fixture object unless it is cleared, and would then
    // affect later tests.
    ~ResultScreenTest() override { engine::Application::clearReachabilityOverride(); }

    // Remote values to use from here on, before Build reads them.
    void Remote(std::string_view key, RemoteConfigValues::Value value) {
        // A test that never calls Remote runs on the default values, without the services being
        // marked ready here.
        cloud.SetReadyToUse(true);
        cloud.SetRemoteLoaded(true);
        cloud.RemoteConfig().SetActivated(key, std::move(value));
    }

    // Creates the whole scene and steps it until the menu stage is reached; the pointers below
    // stay null until this has run.
    void Build(int shownLevel = 1) {
        // These preferences have to be written before the LevelChanger is created further down.
        // The index stays at 0 because only two level templates exist, while the shown number is
        // free: level 7 can be shown with template 0.
        if (shownLevel != 1) {
            engine::PlayerPrefs::setInt(LevelChanger::PrefCurrentLevelIndex, 0);
            engine::PlayerPrefs::setInt(LevelChanger::PrefCurrentShownLevel, shownLevel);
            engine::PlayerPrefs::setInt(LevelChanger::PrefWinsRemaining, 3);
        }
        engine.createObject("Ads").addComponent<AdsManager>(std::make_unique<ScriptedAdNetwork>(ads));
        popups = &engine.createObject("Popups").addComponent<PopupLauncher>();
        rewards = &engine.createObject("Reward System").addComponent<RewardSystem>();
        engine::GameObject& startCanvas = theme::ScreenCanvas("Start Screen", nullptr, 15);
        auto& start = startCanvas.addComponent<BasicScreen>(hideaway::ScreenType::Start);
        // The start screen begins disabled and is left to the ScreenManager to bring up.
        start.DisableScreen();
        win = &WinLoseScreen::CreateWin(nullptr);
        lose = &WinLoseScreen::CreateLose(nullptr);
        // All three screens go to one manager, so changing to the start screen also takes down a
        // result screen that is still animating.
        manager =
            &engine.createObject("Screens").addComponent<ScreenManager>(std::vector<engine::Ref<Screen>>{
                engine::Ref<Screen>(start), engine::Ref<Screen>(*win), engine::Ref<Screen>(*lose)});
        std::vector<LevelTemplate> levels{testing::EmptyLevelTemplate("0"), testing::EmptyLevelTemplate("1")};
        engine.createObject("Level Changer")
            .addComponent<LevelChanger>(levels, testing::EmptyLevelTemplate("tails"));
        // Twelve frames give the new components time to start before the stage is checked.
        Run(0.1f);
        ASSERT_EQ(controller->CurrentStage(), Stages::Menu);
    }

    // A round with these participants ends in `stage`.
    void EndRound(const Names& names, Stages stage = Stages::Win) {
        // Names go in before the stage changes, because the result screen fills its banners during
        // that change. The list keeps names from earlier rounds, so a test with several rounds
        // clears it first.
        for (const auto& [name, alive] : names) CharactersNamesList::Instance()->AddName(name, alive);
        controller->ChangeStage(stage);
    }

    void Run(float seconds) {
        // The small tolerance absorbs float rounding in the summed time. Run(0.1f) takes 12
        // frames, even if twelve additions of 1/120 end a hair below 0.1.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) frame(Frame);
    }
    void Click(std::string_view name) {
        // A greyed button is still found and passes this check, which RefusedX2Test relies on; the
        // assertion catches a missing or hidden one. The extra frame lets the press take effect.
        ASSERT_TRUE(engine::UIInput::current().click(name)) << name;
        frame(Frame);
    }

    // The banners are a fixed pool, so only the first BannersInUse entries belong to this round.
    std::vector<std::string> ShownNames(const WinLoseScreen& screen) const {
        std::vector<std::string> names;
        for (int i = 0; i < screen.BannersInUse(); ++i)
            names.push_back(screen.Banners()[static_cast<size_t>(i)]->PlayerName());
        return names;
    }
    // Counts over the whole pool, not just the banners in use, so a leftover banner from beyond
    // this round's names is noticed too.
    int EnabledBanners(const WinLoseScreen& screen) const {
        int count = 0;
        for (const auto& banner : screen.Banners()) count += banner->gameObject().activeSelf() ? 1 : 0;
        return count;
    }
    std::string Earned(const WinLoseScreen& screen) const { return screen.moneysEarnedCounter->text(); }
    float Balance() const { return Money::Instance()->RawBalance(); }
    engine::Button& X2(const WinLoseScreen& screen) const { return *screen.adContinueButtonControl; }
    // The plain button sits one level deeper than the double-reward one, inside the screen's
    // ContinueButton component.
    engine::Button& Plain(const WinLoseScreen& screen) const {
        return *screen.continueButton->continueButton;
    }

    // Every step has this length, and the timing limits in the tests are expressed in it.
    static constexpr float Frame = 1.0f / 120.0f;
    AdNetworkState ads;
    // Created by a member initialiser, hence before the constructor body and well before Build, so
    // Remote can be called first.
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    // Plain observers: the objects belong to the engine and these are set by Build.
    PopupLauncher* popups = nullptr;
    RewardSystem* rewards = nullptr;
    WinLoseScreen* win = nullptr;
    WinLoseScreen* lose = nullptr;
    ScreenManager* manager = nullptr;
};

// The player is neither first nor last and the dead are mixed with the living, so a list left in
// entry order would fail the ordering tests.
const Names FourPlayers{{"Bob", false}, {"YOU", true}, {"Cid", false}, {"Ann", true}};
const Names SixPlayers{{"Bob", false}, {"YOU", true}, {"Cid", false},
                       {"Ann", true},  {"Dan", true}, {"Eve", false}};

// Order, status and layout are checked right after the stage change, before the staggered pop-in
// is over, so they must be settled when the screen opens.
TEST_F(ResultScreenTest, FourParticipantsThePlayerFirstTheOtherAliveNextTheDeadLast) {
    Build();
    EndRound(FourPlayers);
    ASSERT_TRUE(win->IsShown());
    EXPECT_FALSE(lose->IsShown());
    ASSERT_EQ(win->BannersInUse(), 4);
    EXPECT_EQ(ShownNames(*win), (std::vector<std::string>{"YOU", "Ann", "Bob", "Cid"}));
    const auto& banners = win->Banners();
    EXPECT_EQ(banners[0]->Status(), PlayerStatusBanner::BannerStatus::Win);
    EXPECT_EQ(banners[1]->Status(), PlayerStatusBanner::BannerStatus::Win);
    EXPECT_EQ(banners[2]->Status(), PlayerStatusBanner::BannerStatus::Lose);
    EXPECT_EQ(banners[3]->Status(), PlayerStatusBanner::BannerStatus::Lose);

    const float spacing = win->bunnersSpacing;
    const float height = banners[0]->Height();
    ASSERT_GT(height, 0.0f);
    ASSERT_GT(spacing, 0.0f);
    // Gaps lie only between banners: four banners have three gaps.
    EXPECT_FLOAT_EQ(win->scrollViewContent->sizeDelta().y, 3.0f * spacing + 4.0f * height);
    for (int i = 0; i < 4; ++i) {
        // Banners hang downwards from the top of the content, so y is negative: banner 2 sits at
        // -2 * (height + spacing).
        EXPECT_FLOAT_EQ(banners[static_cast<size_t>(i)]->RectTransform()->anchoredPosition().y,
                        -static_cast<float>(i) * (height + spacing))
            << i;
    }
    // A vertical position of 1 is the top of the list, where the player's own banner is.
    EXPECT_EQ(win->scrollView->normalizedPosition().y, 1.0f);
    // One second outlasts the stagger, in which the fourth banner is due at 0.3 s.
    Run(1.0f);
    EXPECT_EQ(EnabledBanners(*win), 4) << "the six unused banners stay hidden";
    EXPECT_TRUE(banners[0]->winBanner->activeSelf());
    EXPECT_FALSE(banners[0]->loseBanner->activeSelf());
    EXPECT_TRUE(banners[3]->loseBanner->activeSelf());
}

// Being the player outranks being alive. Behind YOU the living come first in entry order, Ann then
// Cid, and the dead Bob closes the list although he was entered second.
TEST_F(ResultScreenTest, APlayerWhoDiedIsStillListedFirst) {
    Build();
    EndRound({{"Ann", true}, {"Bob", false}, {"YOU", false}, {"Cid", true}}, Stages::Lose);
    ASSERT_TRUE(lose->IsShown());
    EXPECT_EQ(ShownNames(*lose), (std::vector<std::string>{"YOU", "Ann", "Cid", "Bob"}));
}

// The limit cuts by order of entry, not by shown order: Bot12 is alive and would sort ahead of the
// dead Bot9, yet it is Bot11 and Bot12 that go without a banner.
TEST_F(ResultScreenTest, NamesBeyondTenAreLoggedAndGetNoBanner) {
    Build();
    Names twelve;
    for (int i = 1; i <= 12; ++i) twelve.emplace_back("Bot" + std::to_string(i), i % 2 == 0);
    // Capturing has to begin before the round ends, since the surplus names are reported while it
    // does.
    engine::LogCapture capture;
    EndRound(twelve);
    EXPECT_EQ(win->BannersInUse(), 10);
    EXPECT_EQ(capture.countContaining("IndexOutOfRange for "), 2);
    EXPECT_TRUE(capture.contains("IndexOutOfRange for Bot11"));
    EXPECT_TRUE(capture.contains("IndexOutOfRange for Bot12"));
    const float height = win->Banners()[0]->Height();
    EXPECT_FLOAT_EQ(win->scrollViewContent->sizeDelta().y, 9.0f * win->bunnersSpacing + 10.0f * height);
}

// The usual sum of n heights and n - 1 gaps would give minus one gap for n = 0, so the empty list
// needs its own answer of zero.
TEST_F(ResultScreenTest, ARoundWithoutNamesShowsAnEmptyListOfNoHeight) {
    Build();
    EndRound({});
    EXPECT_EQ(win->BannersInUse(), 0);
    EXPECT_EQ(win->scrollViewContent->sizeDelta().y, 0.0f) << "never a negative height";
    Run(2.0f);
    EXPECT_EQ(EnabledBanners(*win), 0);
}

// The parameter is the number of participants, which shifts both later animation times.
class ShowTimingTest : public ResultScreenTest, public ::testing::WithParamInterface<int> {};

// Watches the showing frame by frame, notes when each effect first appears and compares that with
// its due time.
TEST_P(ShowTimingTest, BannersStaggerThenIdleAtATenthPerBannerPlusHalfASecondAndThePulseHalfASecondLater) {
    Build();
    const int n = GetParam();
    Names names;
    for (int i = 0; i < n; ++i) names.emplace_back("Bot" + std::to_string(i), true);
    EndRound(names);
    const auto& banners = win->Banners();
    // The first banner's icon stands for the idle motion and the advertisement button for the
    // pulse: a rotation other than 0 or a scale other than 1 marks the start.
    engine::Transform& firstIcon = banners[0]->winImage->transform();
    engine::Transform& adButton = win->adContinueButton->transform();
    const double began = engine::Time::time();
    float idleAt = -1.0f, pulseAt = -1.0f;
    // -1 means not seen yet. An effect that never starts keeps it and fails its lower limit below.
    std::vector<float> shownAt(static_cast<size_t>(n), -1.0f);
    // The pulse is due at n / 10 + 1 seconds, so the window leaves another second for a late one.
    while (engine::Time::time() - began < 0.1f * static_cast<float>(n) + 2.0f) {
        const auto now = static_cast<float>(engine::Time::time() - began);
        // The state is sampled before the frame advances, so a banner shown at once is recorded at
        // time 0.
        for (int i = 0; i < n; ++i) {
            if (shownAt[static_cast<size_t>(i)] < 0.0f &&
                banners[static_cast<size_t>(i)]->gameObject().activeSelf())
                shownAt[static_cast<size_t>(i)] = now;
        }
        if (idleAt < 0.0f && firstIcon.localEulerAngles().z != 0.0f) idleAt = now;
        if (pulseAt < 0.0f && adButton.localScale().x != 1.0f) pulseAt = now;
        frame(Frame);
    }
    // Each wait resumes on the first frame at or after its time, a frame late at most.
    const float slack = static_cast<float>(n + 3) * Frame;
    // With four banners the slack is 7 frames, about 0.058 s, so banner 3 must appear between 0.3
    // and 0.358 s.
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(shownAt[static_cast<size_t>(i)], 0.1f * static_cast<float>(i) - 1e-4f) << i;
        EXPECT_LE(shownAt[static_cast<size_t>(i)], 0.1f * static_cast<float>(i) + slack) << i;
    }
    // For four banners the idle motion is due at 0.9 s and the pulse at 1.4 s; for ten, at 1.5 s
    // and 2 s.
    EXPECT_GE(idleAt, 0.1f * static_cast<float>(n) + 0.5f - 1e-4f);
    EXPECT_LE(idleAt, 0.1f * static_cast<float>(n) + 0.5f + slack);
    EXPECT_GE(pulseAt, 0.1f * static_cast<float>(n) + 1.0f - 1e-4f);
    EXPECT_LE(pulseAt, 0.1f * static_cast<float>(n) + 1.0f + slack);
}

// One banner, an ordinary round and a full pool.
INSTANTIATE_TEST_SUITE_P(Banners, ShowTimingTest, ::testing::Values(1, 4, 10));

TEST_F(ResultScreenTest, AScreenChangeDuringTheShowStopsItCleanly) {
    Build();
    // The menu has routines of its own, so the count taken now is what must be left after the
    // screen closes, not zero.
    const int routinesInTheMenu = engine.scheduler().activeCount();
    EndRound(SixPlayers);
    // At 0.25 s about three of the six banners are out; the sixth is due at 0.5 s.
    Run(0.25f);
    ASSERT_GT(EnabledBanners(*win), 0);
    ASSERT_LT(EnabledBanners(*win), 6) << "still staggering";
    ASSERT_GT(win->RunningRoutines(), 0);

    // Everything must be off as soon as the change returns, with no frame in between.
    manager->ChangeScreen(hideaway::ScreenType::Start);
    EXPECT_FALSE(win->IsShown());
    EXPECT_EQ(EnabledBanners(*win), 0);
    EXPECT_EQ(win->RunningRoutines(), 0);
    // Long enough for every delayed step of the show, including the continue label at three
    // seconds, to come due if its routine had survived.
    Run(4.0f);
    EXPECT_FALSE(win->IsShown());
    EXPECT_EQ(EnabledBanners(*win), 0) << "no late pop-in brings a banner back";
    EXPECT_FALSE(win->statusImage->gameObject().activeSelf());
    EXPECT_FALSE(win->continueButtonText->enabled());
    EXPECT_EQ(win->adContinueButton->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(engine.scheduler().activeCount(), routinesInTheMenu)
        << "no routine of the screen is left running";
}

// Engine angles may come back as 0 to 360. This maps them to -180 to 180, so 359 reads as -1 and a
// slight tilt either way stays near zero.
float SignedAngle(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// Interrupts three showings at different moments, each leaving something off its rest pose, and
// then lets a fourth one play on to see whether any of it remains.
TEST_F(ResultScreenTest, AShowingCutShortLeavesTheNextShowingItsRestPose) {
    Build();
    const auto firstIconScale = [&] { return win->Banners()[0]->winImage->transform().localScale(); };
    engine::Transform& status = win->statusImage->transform();
    const auto showFor = [&](float seconds) {
        // Without this the six names would be added again and the second showing would list
        // twelve.
        CharactersNamesList::Instance()->Clear();
        EndRound(SixPlayers);
        Run(seconds);
    };
    showFor(0.05f);
    ASSERT_GT(firstIconScale().x, 1.5f) << "cut while the first banner pops in";
    manager->ChangeScreen(hideaway::ScreenType::Start);
    showFor(1.1f);
    ASSERT_GT(status.localScale().x, 1.0f) << "cut while the status picture pops in";
    manager->ChangeScreen(hideaway::ScreenType::Start);
    showFor(2.0f);
    ASSERT_GT(std::abs(SignedAngle(status.localEulerAngles().z)), 0.5f)
        << "cut while the status picture wobbles";
    manager->ChangeScreen(hideaway::ScreenType::Start);

    // The status picture is popping in but not yet wobbling, so any tilt seen here is left over
    // from the third showing.
    showFor(1.05f);
    EXPECT_NEAR(SignedAngle(status.localEulerAngles().z), 0.0f, 1e-3f)
        << "the pop-in starts from the rest angle";
    // The comparisons are exact: a finished pop-in must land on a scale of 1, not merely close to
    // it.
    Run(1.0f);
    EXPECT_EQ(status.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(firstIconScale(), glm::vec3(1.0f));
    EXPECT_EQ(win->statusImage->color.a, 1.0f);
}

// A video is ready from the start, so the count-up is the only thing that can hold the
// double-reward button back.
TEST_F(ResultScreenTest, TheRewardCountsUpToLastRewardInOneSecond) {
    Build();
    ads.rewardedReady = true;
    EndRound(FourPlayers);
    const int reward = rewards->LastReward();
    ASSERT_GT(reward, 0);
    EXPECT_FALSE(X2(*win).interactable()) << "not before the count-up ends";
    // Starting at -1 lets the first sample, which may be 0, pass the check that the number never
    // falls.
    int previous = -1;
    int atHalf = -1;
    const double began = engine::Time::time();
    while (engine::Time::time() - began < 1.2f) {
        const int shown = std::stoi(Earned(*win));
        EXPECT_GE(shown, previous);
        EXPECT_LE(shown, reward);
        previous = shown;
        // Takes the first sample at or after half a second.
        if (atHalf < 0 && engine::Time::time() - began >= 0.5f) atHalf = shown;
        frame(Frame);
    }
    EXPECT_EQ(Earned(*win), std::to_string(reward));
    // A tenth of the reward is allowed either way: for 200 the counter must read between 80 and
    // 120 at half time.
    EXPECT_NEAR(atHalf, reward / 2, reward / 10);
    EXPECT_TRUE(X2(*win).interactable());
}

TEST_F(ResultScreenTest, AZeroRewardCountsToZeroAndTheMenuReturnsOnlyAfterTheCoins) {
    // Has to precede Build, which creates the components that use the value.
    Remote(RemoteKeys::LevelRewardWin, std::string(R"({"Rewards":[0]})"));
    Build();
    EndRound(FourPlayers);
    Run(1.2f);
    EXPECT_EQ(Earned(*win), "0");
    // The end of the coin animation must be announced once even when there is nothing to pay,
    // because the return to the menu waits for it.
    int endings = 0;
    auto ended = win->continueButton->coinCounterAnimator->EventAnimationEnded.subscribe([&] { ++endings; });
    Click("Continue Button");
    // Half a second is still within the coin flight; the further second goes past its end.
    Run(0.5f);
    EXPECT_EQ(controller->CurrentStage(), Stages::Win) << "the coins are still flying";
    Run(1.0f);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
    EXPECT_FALSE(win->IsShown());
    EXPECT_EQ(Balance(), 0.0f);
}

TEST_F(ResultScreenTest, ContinuePaysTheRewardClearsItAndReturnsToTheMenu) {
    Build();
    EndRound(FourPlayers, Stages::Lose);
    const int reward = rewards->LastReward();
    Run(1.2f);
    Click("Continue Button");
    Click("Continue Button");  // a second press while the coins fly does nothing
    EXPECT_TRUE(lose->continueButton->IsBusy());
    Run(1.5f);
    EXPECT_FLOAT_EQ(Balance(), static_cast<float>(reward));
    EXPECT_EQ(rewards->LastReward(), 0);
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
    // Called directly because the screen is hidden by now. LastReward is already 0, so the flight
    // has nothing left to pay.
    lose->continueButton->Continue();
    Run(1.5f);
    EXPECT_FLOAT_EQ(Balance(), static_cast<float>(reward))
        << "a press after the coins landed pays nothing again";
}

TEST_F(ResultScreenTest, ContinueDuringTheCountUpLeavesTheDoubleRewardOffDuringTheFlight) {
    Build();
    EndRound(FourPlayers);
    const int reward = rewards->LastReward();
    // Pressed before the one-second count-up ends. The further 0.7 s carries the counter past its
    // end, so it must finish in spite of the press.
    Run(0.4f);
    Click("Continue Button");
    Run(0.7f);
    EXPECT_EQ(Earned(*win), std::to_string(reward));
    EXPECT_FALSE(X2(*win).interactable());
    Run(1.0f);
    EXPECT_FLOAT_EQ(Balance(), static_cast<float>(reward));
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
}

// One combination of remote values, level and advertisement readiness, with the expected outcome.
struct ContinueCase {
    const char* label;
    // 1 asks for an interstitial and 2 for a rewarded video; the unknown value 3 shows nothing.
    int64_t kind;
    // The first shown level that gets an advertisement: with 5, level 4 has none and level 5 has
    // one. 0 switches them off, even at level 7.
    int64_t threshold;
    int shownLevel;
    bool interstitialReady;
    bool rewardedReady;
    bool advertisement;  // the press shows an advertisement before the coins
};

class ContinueAdvertisementTest : public ResultScreenTest,
                                  public ::testing::WithParamInterface<ContinueCase> {};

// Both branches end with the reward paid once and the menu open; they differ in whether the coins
// have to wait.
TEST_P(ContinueAdvertisementTest, TheThresholdAndKindDecideWhetherAnAdComesFirst) {
    const ContinueCase& c = GetParam();
    Remote(RemoteKeys::InterstitialStartContinue, c.kind);
    Remote(RemoteKeys::InterstitialStartContinueButton, c.threshold);
    Build(c.shownLevel);
    ASSERT_EQ(LevelChanger::Instance()->CurrentShownLevel(), c.shownLevel);
    ads.interstitialReady = c.interstitialReady;
    ads.rewardedReady = c.rewardedReady;
    EndRound(FourPlayers);
    const int reward = rewards->LastReward();
    Run(1.2f);
    win->continueButton->Continue();
    // Coins that started at once would have landed by now, so an unchanged balance proves they are
    // being held back.
    Run(1.5f);
    const int shows = ads.interstitialShows + ads.rewardedShows;
    if (!c.advertisement) {
        EXPECT_EQ(shows, 0);
        EXPECT_FLOAT_EQ(Balance(), static_cast<float>(reward));
        EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
        return;
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Balance(), 0.0f) << "the coins wait for the advertisement";
    EXPECT_EQ(controller->CurrentStage(), Stages::Win);
    // An interstitial only has to close. A rewarded video must report its reward before it closes,
    // since closing without one counts as cancelled.
    if (ads.interstitialShows == 1) {
        ads.handlers.interstitialHidden();
    } else {
        ads.handlers.rewardReceived();
        ads.handlers.rewardedHidden();
    }
    Run(1.5f);
    EXPECT_FLOAT_EQ(Balance(), static_cast<float>(reward));
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
}

// One kind never stands in for the other: a ready video does not help when an interstitial is
// asked for, nor the reverse. In both cases the coins simply fly at once.
INSTANTIATE_TEST_SUITE_P(
    Remote, ContinueAdvertisementTest,
    ::testing::Values(ContinueCase{"ThresholdZero", 1, 0, 7, true, true, false},
                      ContinueCase{"BelowThreshold", 1, 5, 4, true, true, false},
                      ContinueCase{"AtThresholdInterstitial", 1, 5, 5, true, false, true},
                      ContinueCase{"AtThresholdNoInterstitialReady", 1, 5, 5, false, true, false},
                      ContinueCase{"DefaultsNeverReadyNetwork", 1, 1, 1, false, false, false},
                      ContinueCase{"RewardedKind", 2, 5, 5, false, true, true},
                      ContinueCase{"RewardedKindNotReady", 2, 5, 5, true, false, false},
                      ContinueCase{"UnknownKind", 3, 5, 5, true, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// No Remote call is made, so the built-in values decide, and an unready network must not hold up
// the player.
TEST_F(ResultScreenTest, WithDefaultsAndTheAdNetworkNeverReadyContinueGoesStraightOn) {
    Build();
    EndRound(FourPlayers);
    Run(1.2f);
    Click("Continue Button");
    Run(1.5f);
    EXPECT_EQ(ads.interstitialShows, 0);
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
}

// Each case takes away one condition for the double reward and names the notice that must explain
// it.
struct RefusedX2Case {
    const char* label;
    bool network;
    bool rewardedReady;
    const char* popup;
};

class RefusedX2Test : public ResultScreenTest, public ::testing::WithParamInterface<RefusedX2Case> {};

// A double-reward button that could only answer with a notice stays greyed; the handler itself, reached some
// other way, still refuses with the right notice and changes nothing else.
TEST_P(RefusedX2Test, TheButtonStaysGreyedAndTheHandlerOpensTheNotice) {
    Build();
    // The connection is dropped only after the scene has started with one.
    if (!GetParam().network) {
        engine::Application::overrideReachability(engine::NetworkReachability::NotReachable);
    }
    ads.rewardedReady = GetParam().rewardedReady;
    EndRound(FourPlayers);
    Run(1.2f);
    int pressed = 0;
    auto x2 = ContinueButton::X2ButtonPressed.subscribe([&] { ++pressed; });
    EXPECT_FALSE(X2(*win).interactable());
    // The click reaches the greyed button, which must do nothing at all, not even open a notice.
    Click("X2 Button");
    Run(0.5f);
    EXPECT_EQ(popups->LaunchCount("No Internet") + popups->LaunchCount("No Ad"), 0)
        << "a greyed button is mute";
    // Bypasses the button to exercise the handler's own check. A lost connection gives its own
    // notice even though a video is ready.
    win->continueButton->AdContinue();
    Run(1.0f);
    EXPECT_EQ(popups->LaunchCount(GetParam().popup), 1);
    EXPECT_EQ(popups->LaunchCount(std::string_view(GetParam().popup) == "No Ad" ? "No Internet" : "No Ad"),
              0);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(ads.rewardedShows, 0);
    EXPECT_EQ(controller->CurrentStage(), Stages::Win);
    EXPECT_FALSE(X2(*win).interactable());
    EXPECT_TRUE(Plain(*win).interactable());
    EXPECT_EQ(Balance(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Offers, RefusedX2Test,
                         ::testing::Values(RefusedX2Case{"NoNetwork", false, true, "No Internet"},
                                           RefusedX2Case{"NoVideo", true, false, "No Ad"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResultScreenTest, TheDoubleRewardButtonLightsOnlyOnceAVideoIsReady) {
    Build();
    EndRound(FourPlayers);
    // Three seconds is far past the count-up, so only the missing video can keep the button grey.
    Run(3.0f);
    EXPECT_FALSE(X2(*win).interactable()) << "the count-up is over but no video has arrived";
    const engine::GameObject* spinner = engine.find("X2 Spinner");
    EXPECT_NE(spinner, nullptr) << "the spinner says a video is on its way";
    // No handler is called, so the button has to notice the change by asking again while the
    // screen is open.
    ads.rewardedReady = true;
    Run(0.1f);
    EXPECT_TRUE(X2(*win).interactable());
    EXPECT_EQ(engine.find("X2 Spinner"), nullptr);
    Click("X2 Button");
    EXPECT_EQ(ads.rewardedShows, 1);
}

// The handler is called directly, because the button is still grey halfway through the count-up.
TEST_F(ResultScreenTest, DoubleRewardStopsTheCountUpAndFliesTwiceTheReward) {
    Build();
    ads.rewardedReady = true;
    EndRound(FourPlayers);
    const int reward = rewards->LastReward();
    Run(0.5f);
    const std::string midway = Earned(*win);
    win->continueButton->AdContinue();
    EXPECT_EQ(ads.rewardedShows, 1);
    // 1.3 s in total would have completed the one-second count-up, so an unchanged text shows that
    // it was stopped.
    Run(0.8f);
    EXPECT_EQ(Earned(*win), midway) << "the count-up stopped where it stood";
    EXPECT_FALSE(X2(*win).interactable());
    EXPECT_FALSE(Plain(*win).interactable());
    // The order matters: the reward is reported first and closing the video then releases the
    // coins. The counter jumps straight to the doubled amount.
    ads.handlers.rewardReceived();
    ads.handlers.rewardedHidden();
    EXPECT_EQ(Earned(*win), std::to_string(2 * reward));
    Run(1.5f);
    EXPECT_FLOAT_EQ(Balance(), static_cast<float>(2 * reward));
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu);
    EXPECT_EQ(rewards->LastReward(), 0);
}

TEST_F(ResultScreenTest, ACancelledVideoRestoresBothButtonsAndPaysNothing) {
    Build();
    ads.rewardedReady = true;
    EndRound(FourPlayers);
    Run(1.2f);
    int cancelled = 0;
    auto cancel = ContinueButton::EventAdCanceled.subscribe([&] { ++cancelled; });
    Click("X2 Button");
    EXPECT_FALSE(Plain(*win).interactable());
    // Closing without a reward first is what makes this a cancellation.
    ads.handlers.rewardedHidden();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(X2(*win).interactable());
    EXPECT_TRUE(Plain(*win).interactable());
    // Leaves time for any coins to land, so the zero balance is not merely an early reading.
    Run(1.5f);
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_EQ(controller->CurrentStage(), Stages::Win);
    Click("Continue Button");
    Run(1.5f);
    EXPECT_EQ(controller->CurrentStage(), Stages::Menu) << "either button works again";
}

// 2.9 s and 3.1 s bracket the three-second delay.
TEST_F(ResultScreenTest, TheContinueLabelAppearsAfterThreeSeconds) {
    Build();
    EndRound(FourPlayers);
    Run(2.9f);
    EXPECT_FALSE(win->continueButtonText->enabled());
    Run(0.2f);
    EXPECT_TRUE(win->continueButtonText->enabled());
}

// A ContinueButton can also stand alone on the HUD. With result screens present it must give way,
// or two continue buttons would be offered for one reward.
TEST_F(ResultScreenTest, TheLoneHudContinueButtonStaysAwayWhereResultScreensExist) {
    Build();
    engine::GameObject& hud = theme::ScreenCanvas("HUD", nullptr, 20);
    ContinueButton& standIn = ContinueButton::Create(hud.transform());
    EndRound(FourPlayers);
    EXPECT_FALSE(standIn.continueButton->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace hideaway
