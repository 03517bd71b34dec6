/*
 * Checks how RewardSystem picks a coin reward when a win or lose stage starts, holds it as
 * LastReward and pays it into Money on request. Its reward tables come from remote config when
 * that is ready and the text is valid, and from built-in defaults otherwise. The stage events,
 * Money and the RewardSystem instance are static, so tests that make a second system destroy the
 * first one beforehand. Offer amounts are covered separately, since a running system must notice
 * when they change.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/stages/LoseStage.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {
namespace {

class RewardSystemTest : public ::testing::Test {
protected:
    RewardSystemTest() {
        // Clearing the store before Money starts gives a balance of 0, which the payout test
        // relies on when it compares the balance with the reward alone.
        engine::PlayerPrefs::deleteAll();
        engine::Random::initState(11);
        Money::Init();
    }

    // A value by itself is not enough: until the service is ready and loaded, the system keeps its
    // defaults.
    void UseRemote(std::string_view key, std::string text) {
        cloud.SetReadyToUse(true);
        cloud.SetRemoteLoaded(true);
        cloud.RemoteConfig().SetActivated(key, std::move(text));
    }
    RewardSystem& Create() { return engine.createObject("Reward System").addComponent<RewardSystem>(); }

    // Declared first because the initialiser of cloud creates an object in it.
    engine::Engine engine;
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
};

// Holds a pointer to the static stage event, so one test body can serve all four stages.
struct DrawCase {
    const char* label;
    engine::Event<>* stageStart;
    std::vector<int> rewards;
};

class RoundRewardDrawTest : public RewardSystemTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RoundRewardDrawTest, EachDefaultRewardComesOutAboutAThirdOfTheTime) {
    RewardSystem& rewards = Create();
    // Before any stage has started there is no reward to collect.
    EXPECT_EQ(rewards.LastReward(), 0);
    std::map<int, int> seen;
    constexpr int Draws = 6000;
    for (int i = 0; i < Draws; ++i) {
        GetParam().stageStart->raise();
        ++seen[rewards.LastReward()];
    }
    // Three different amounts seen, together with the share check of each expected one, rules out
    // amounts from another table.
    ASSERT_EQ(seen.size(), GetParam().rewards.size());
    for (int reward : GetParam().rewards) {
        // Each reward should come about 2000 times in 6000 draws. The tolerance of 0.03 allows 180
        // either way, nearly five standard deviations.
        EXPECT_NEAR(seen[reward] / static_cast<double>(Draws), 1.0 / 3.0, 0.03) << reward;
    }
    // A stage start draws a coin reward and must not leave chest content pending.
    EXPECT_FALSE(rewards.HasChestReward());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RoundRewardDrawTest,
    ::testing::Values(DrawCase{"Win", &WinStage::EventStageStart, {200, 250, 300}},
                      DrawCase{"TailsWin", &TailsWinStage::EventStageStart, {200, 250, 300}},
                      DrawCase{"Lose", &LoseStage::EventStageStart, {40, 45, 50}},
                      DrawCase{"TailsLose", &TailsLoseStage::EventStageStart, {40, 45, 50}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RewardSystemTest, ARemoteTableIsUsedOnlyWhileRemoteValuesMayBe) {
    // The value is present but neither readiness flag is set, so the defaults must win.
    cloud.RemoteConfig().SetActivated(RemoteKeys::LevelRewardWin, std::string(R"({"Rewards":[7]})"));
    RewardSystem& offline = Create();
    EXPECT_EQ(offline.WinRewards().Rewards, (std::vector<int>{200, 250, 300}));
    // The first system goes before the second is made, so the two do not share the static instance
    // and events.
    engine.destroyImmediate(offline.gameObject());

    UseRemote(RemoteKeys::LevelRewardWin, R"({"Rewards":[7, 0]})");
    engine::LogCapture capture;
    RewardSystem& online = Create();
    // A reward of 0 is valid in a table, unlike a negative one. The lose table has no remote value
    // here and falls back without logging an error.
    EXPECT_EQ(online.WinRewards().Rewards, (std::vector<int>{7, 0}));
    EXPECT_EQ(online.LoseRewards().Rewards, (std::vector<int>{40, 45, 50}));
    EXPECT_EQ(capture.count(engine::LogType::Error), 0);
}

// Each text reaches the system through remote config, so the whole path from lookup to fallback is
// exercised.
class UnusableTableTest : public RewardSystemTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableTableTest, FallsBackToTheBuiltInTableWithOneLogLine) {
    UseRemote(RemoteKeys::LevelRewardLose, GetParam());
    engine::LogCapture capture;
    RewardSystem& rewards = Create();
    EXPECT_EQ(rewards.LoseRewards().Rewards, (std::vector<int>{40, 45, 50}));
    EXPECT_EQ(capture.countContaining("level_reward_lose"), 1);
    LoseStage::EventStageStart.raise();
    // After the fallback the system still draws; 40 is the lowest amount in the built-in lose
    // table.
    EXPECT_GE(rewards.LastReward(), 40);
}

// Besides broken JSON, the texts cover a top-level array, a missing or empty list and an object in
// its place. One bad entry rejects the whole table, as with 100 next to a string. A fraction, a
// null and 3000000000, which exceeds the int maximum of 2147483647, are refused too.
INSTANTIATE_TEST_SUITE_P(Texts, UnusableTableTest,
                         ::testing::Values("", "not json", "{\"Rewards\":[1,2", "[40,45]", "{}",
                                           "{\"Rewards\":{}}", "{\"Rewards\":[]}",
                                           "{\"Rewards\":[100,\"x\"]}", "{\"Rewards\":[-5]}",
                                           "{\"Rewards\":[2.5]}", "{\"Rewards\":[3000000000]}",
                                           "{\"Rewards\":[null]}"));

// With a win of 250 and a loss of 45, the balance goes 250, stays 250 on the repeated call, then
// becomes 250 + 90 = 340 after the doubled payout. Paying clears the reward, which keeps a second
// call from paying again.
TEST_F(RewardSystemTest, TheRewardIsCreditedOnceOrTwiceAndThenCleared) {
    RewardSystem& rewards = Create();
    WinStage::EventStageStart.raise();
    const int won = rewards.LastReward();
    rewards.AddReward();
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), won);
    EXPECT_EQ(rewards.LastReward(), 0);
    rewards.AddReward();
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), won) << "a cleared reward pays nothing";

    LoseStage::EventStageStart.raise();
    const int lost = rewards.LastReward();
    rewards.AddDoubleReward();
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), won + 2 * lost);
    EXPECT_EQ(rewards.LastReward(), 0);

    WinStage::EventStageStart.raise();
    rewards.ClearReward();
    rewards.AddReward();
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), won + 2 * lost);
}

// The same system object returns 250 and later 400, so callers must not expect an offer to stay
// fixed during a session.
TEST_F(RewardSystemTest, OfferAmountsAreReadAtEveryAccess) {
    RewardSystem& rewards = Create();
    EXPECT_EQ(rewards.WelcomeBackReward(), 250);
    EXPECT_EQ(rewards.MoneyOfferReward(), 100);
    cloud.SetReadyToUse(true);
    cloud.SetRemoteLoaded(true);
    cloud.RemoteConfig().SetActivated(RemoteKeys::SessionMoneyOfferAmount, int64_t{400});
    cloud.RemoteConfig().SetActivated(RemoteKeys::MoneyAmountRvReward, int64_t{-30});
    // Starts after the values are set, so the one expected line comes from reading the negative
    // offer.
    engine::LogCapture capture;
    EXPECT_EQ(rewards.WelcomeBackReward(), 400);
    EXPECT_EQ(rewards.MoneyOfferReward(), 100) << "a negative offer would take coins away";
    EXPECT_EQ(capture.countContaining("money_amount_rv_reward"), 1);
}

TEST_F(RewardSystemTest, ADestroyedRewardSystemNoLongerListens) {
    RewardSystem& rewards = Create();
    engine.destroyImmediate(rewards.gameObject());
    // Raising the events after destruction would call into a dead component if a subscription were
    // still alive.
    WinStage::EventStageStart.raise();
    LoseStage::EventStageStart.raise();
    EXPECT_EQ(RewardSystem::Instance(), nullptr);
}

}  // namespace
}  // namespace hideaway
