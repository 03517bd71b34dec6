/*
 * Checks how chest content is drawn, stored as pending and then claimed or dropped. The first
 * tests parse reward tables from JSON and compare the frequencies of many seeded draws with exact
 * odds. The later ones run a live RewardSystem: a pick-up event or a forced call fills the pending
 * coins or skin, and AddChestReward or SkipChestReward empties them. Money, Keys and CharacterShop
 * are static services shared by the whole process, so the fixture sets them up again before each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Chest.h"
#include "game/economy/ChestRewards.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"

namespace hideaway {
namespace {

// ASSERT macros need a void function, so a failed parse is reported through EXPECT and the helper
// carries on with an empty table.
ChestRewards Table(std::string_view text) {
    std::string problem;
    auto table = ChestRewards::Parse(text, problem);
    EXPECT_TRUE(table.has_value()) << problem;
    return table.value_or(ChestRewards{});
}

// What came out, keyed by "type amount".
std::map<std::string, double> Shares(const ChestRewards& table, bool notSkin, int samples) {
    std::map<std::string, int> counts;
    for (int i = 0; i < samples; ++i) {
        const ChestReward r = notSkin ? table.GetRandomNotSkinReward() : table.GetRandomReward();
        ++counts[r.RewardType + " " + std::to_string(r.RewardAmount)];
    }
    std::map<std::string, double> shares;
    // A reward that did not come out has no key here rather than a share of 0, so callers must
    // test for presence before reading. For example, 40000 hits in 110000 samples give about
    // 0.364.
    for (const auto& [key, count] : counts) shares[key] = static_cast<double>(count) / samples;
    return shares;
}

struct OddsCase {
    const char* label;
    bool notSkin;
    std::map<std::string, double> expected;
};

// The expected shares fit an integer r from 0 to 10 compared with the running sums 3, 6, 9, 11 by
// "less than or equal": 0 to 3 is four values, 4 to 6 and 7 to 9 are three each, and 10 is left
// for the last entry. With the prize left out, r runs from 0 to 8 and the last coin entry keeps
// just 7 and 8.
TEST(ChestRewardsTest, DrawsComeOutAtTheirExactOddsNotInProportionToTheWeights) {
    engine::Random::initState(5);
    const ChestRewards table = Table(DefaultRemoteConfigValues::ChestRewards);
    const OddsCase cases[] = {
        // Weights 3, 3, 3, 2: the first entry also takes r = 0, the last loses one value.
        {"whole table",
         false,
         {{"Money 200", 4.0 / 11},
          {"Money 300", 3.0 / 11},
          {"Money 500", 3.0 / 11},
          {"Cin_miro 1", 1.0 / 11}}},
        // Without the best prize the weights 3, 3, 3 sum to 9.
        {"coins only", true, {{"Money 200", 4.0 / 9}, {"Money 300", 3.0 / 9}, {"Money 500", 2.0 / 9}}},
    };
    constexpr int Samples = 110000;
    for (const OddsCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto shares = Shares(table, c.notSkin, Samples);
        // Equal sizes together with the presence check below mean that no unexpected reward came
        // out either.
        ASSERT_EQ(shares.size(), c.expected.size());
        for (const auto& [key, p] : c.expected) {
            SCOPED_TRACE(key);
            // For p = 4/11 the tolerance is about 0.006, while a neighbouring share differs by
            // about 0.09, so a changed comparison in the draw shows clearly.
            ASSERT_TRUE(shares.count(key));
            // Four standard deviations at this sample count; 3/11 instead of 4/11 is far outside.
            EXPECT_NEAR(shares.at(key), p, 4.0 * std::sqrt(p * (1 - p) / Samples));
        }
    }
}

// The weights sum to 3, so r is 0, 1 or 2, and the first entry takes all three values because its
// running sum 2 includes r = 2.
TEST(ChestRewardsTest, ALastEntryOfWeightOneIsNeverDrawn) {
    engine::Random::initState(9);
    const ChestRewards table =
        Table(R"({"Rewards":[{"RewardType":"Money","ProbabilityWeight":2,"RewardAmount":10},
        {"RewardType":"Money","ProbabilityWeight":1,"RewardAmount":99}]})");
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(table.GetRandomReward().RewardAmount, 10);
}

// Covers text that does not parse, an empty list, a missing list, a negative weight and an entry
// that is not an object.
TEST(ChestRewardsTest, UnusableTablesAreRefused) {
    const char* texts[] = {"not json", R"({"Rewards":[]})", R"({"Other":1})",
                           R"({"Rewards":[{"RewardType":"Money","ProbabilityWeight":-1}]})",
                           R"({"Rewards":[3]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that a message from an earlier text cannot satisfy the check
        // for a reason.
        std::string problem;
        EXPECT_FALSE(ChestRewards::Parse(text, problem).has_value());
        EXPECT_FALSE(problem.empty());
    }
}

class ChestContentTest : public ::testing::Test {
protected:
    ChestContentTest() {
        // The store is emptied before Money and Keys start, because both read their saved amounts
        // from it in Init.
        engine::PlayerPrefs::deleteAll();
        engine::Random::initState(3);
        Money::Init();
        Keys::Init();
        CharacterShop::Init();
        std::vector<CharacterParameters> skins(3);
        // The costs are deliberately not in index order, so picking the cheapest skin differs from
        // picking the first or the last one on offer.
        const int costs[] = {0, 700, 300};
        for (int i = 0; i < 3; ++i) {
            skins[i].characterName = "SKIN" + std::to_string(i);
            skins[i].cost = costs[i];
        }
        CharacterShop::Instance()->SetCharacters(std::move(skins));
    }

    RewardSystem& Create() { return engine.createObject("Reward System").addComponent<RewardSystem>(); }
    // Sets both readiness flags as well as the value. Tests call it before Create so that the new
    // component finds the remote table in place.
    void UseRemote(std::string_view key, std::string text) {
        cloud.SetReadyToUse(true);
        cloud.SetRemoteLoaded(true);
        cloud.RemoteConfig().SetActivated(key, std::move(text));
    }

    // The engine must be declared before cloud, whose initialiser creates an object in it. Both
    // exist before the constructor body runs, and cloud is a reference to a component that belongs
    // to its game object.
    engine::Engine engine;
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
};

TEST_F(ChestContentTest, TheBestPrizeIsTheCheapestSkinNotOwnedAndFiveThousandCoinsOnceAllAreOwned) {
    RewardSystem& rewards = Create();
    rewards.ForceSkinReward();
    EXPECT_TRUE(rewards.HasChestReward());
    EXPECT_EQ(rewards.LastChestCharacterReward(), 2);  // 300 coins beats 700
    // Coins and skin exclude each other: 0 coins and skin index -1 are the empty values.
    EXPECT_EQ(rewards.LastChestMoneyReward(), 0);

    rewards.AddChestReward();
    EXPECT_TRUE(CharacterShop::Instance()->IsBought(2));
    EXPECT_FALSE(rewards.HasChestReward());
    // Skin 2 was granted by the claim above and skin 1 is bought here, so no skin is left to give
    // and the prize turns into coins.
    CharacterShop::Instance()->BuyCharacter(1);

    rewards.ForceSkinReward();
    EXPECT_TRUE(rewards.HasChestReward());
    EXPECT_EQ(rewards.LastChestCharacterReward(), -1);
    EXPECT_EQ(rewards.LastChestMoneyReward(), 5000);
}

// Both entries carry the same unrecognised type, so whichever is drawn must leave the empty values
// in place.
TEST_F(ChestContentTest, AnUnknownRewardTypeLeavesNoPendingContent) {
    UseRemote(RemoteKeys::ChestProbabilities,
              R"({"Rewards":[{"RewardType":"Keys","ProbabilityWeight":5,"RewardAmount":3},
                             {"RewardType":"Keys","ProbabilityWeight":5,"RewardAmount":3}]})");
    RewardSystem& rewards = Create();
    for (int i = 0; i < 50; ++i) {
        // The system listens to a static event, so no Chest object is needed to trigger a draw.
        Chest::EventChestPickedUp.raise(nullptr);
        ASSERT_FALSE(rewards.HasChestReward());
        ASSERT_EQ(rewards.LastChestMoneyReward(), 0);
        ASSERT_EQ(rewards.LastChestCharacterReward(), -1);
    }
}

TEST_F(ChestContentTest, APickedUpChestHoldsADrawnContentUntilItIsResolved) {
    RewardSystem& rewards = Create();
    Chest::EventChestPickedUp.raise(nullptr);
    ASSERT_TRUE(rewards.HasChestReward());
    const bool coins = rewards.LastChestMoneyReward() > 0;
    // Two booleans that differ mean exactly one kind of content is pending, whichever the seed
    // happened to draw.
    EXPECT_NE(coins, rewards.LastChestCharacterReward() != -1);
    const int before = Money::Instance()->AmountOfMoney();
    rewards.AddChestReward();
    // Coins arrive by the popup's flight, not here.
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), before);
    EXPECT_FALSE(rewards.HasChestReward());

    Chest::EventChestPickedUp.raise(nullptr);
    // Skipping drops the content without granting it, the second way out of the pending state.
    rewards.SkipChestReward();
    EXPECT_FALSE(rewards.HasChestReward());
    EXPECT_EQ(rewards.LastChestMoneyReward(), 0);
}

// A chance of 0 must always fall back to coins. Nothing is claimed in the loop, so skin 2 stays
// the cheapest one not owned for all 4000 rounds.
TEST_F(ChestContentTest, TheChanceDrawGivesTheSkinAtItsChanceAndOtherwiseCoins) {
    RewardSystem& rewards = Create();
    int skins = 0;
    constexpr int Samples = 4000;
    for (int i = 0; i < Samples; ++i) {
        EXPECT_FALSE(rewards.ForceGeneretaRewardWithChance(0.0f));
        ASSERT_EQ(rewards.LastChestCharacterReward(), -1);
        ASSERT_GT(rewards.LastChestMoneyReward(), 0);
        if (rewards.ForceGeneretaRewardWithChance(0.3f)) {
            ++skins;
            ASSERT_EQ(rewards.LastChestCharacterReward(), 2);
        }
    }
    // One standard deviation is about 0.007 here, so the tolerance spans roughly four of them.
    EXPECT_NEAR(static_cast<double>(skins) / Samples, 0.3, 0.03);
}

}  // namespace
}  // namespace hideaway
