/*
 * Draws round rewards and chest contents and holds them until they are collected or dropped.
 * Result stage events fill lastReward and a chest pick-up fills the chest fields; the drawing
 * itself credits nothing. The Add methods pass pending rewards to Money, CharacterShop and Keys
 * and then clear them, so a repeated call pays nothing more. The tables are loaded once in awake,
 * while the offer amounts are read on each call.
 */
#include "game/economy/RewardSystem.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Chest.h"
#include "game/economy/Money.h"
#include "game/economy/RewardTables.h"
#include "game/events/RoundEvents.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

std::optional<WinLoseRewards> WinLoseRewards::Parse(std::string_view text, std::string& problem) {
    const std::optional<nlohmann::json> rewards = RewardTables::RewardsArray(text, problem);
    if (!rewards) return std::nullopt;
    WinLoseRewards table;
    table.Rewards.reserve(rewards->size());
    for (const nlohmann::json& item : *rewards) {
        const std::optional<int> coins = RewardTables::WholeCount(item);
        if (!coins) {
            // One bad item rejects the whole table, so a round is never drawn from a partly read
            // list.
            problem = engine::str("its reward ", item.dump(), " is not a whole number of coins from 0 to ",
                                  std::numeric_limits<int>::max());
            return std::nullopt;
        }
        table.Rewards.push_back(*coins);
    }
    return table;
}

WinLoseRewards RewardSystem::LoadTable(std::string_view key, std::string_view builtIn) {
    // Only a broken build gets the last table; a round still pays nothing rather than failing.
    return RewardTables::Load<WinLoseRewards>("Reward table", key, builtIn, WinLoseRewards{{0}});
}

void RewardSystem::awake() {
    SceneSingleton::awake();
    // The base awake has to run first, as it settles which instance counts. A duplicate leaves
    // here without subscribing, so a stage start is not drawn for twice.
    if (!IsInstanceOfSingleton()) return;
    winStart = RoundEvents::WinStageStart.subscribe([this] { WinStageEventStageStart(); });
    tailsWinStart = RoundEvents::TailsWinStageStart.subscribe([this] { WinStageEventStageStart(); });
    loseStart = RoundEvents::LoseStageStart.subscribe([this] { LoseStageEventStageStart(); });
    tailsLoseStart = RoundEvents::TailsLoseStageStart.subscribe([this] { LoseStageEventStageStart(); });
    winRewards = LoadTable(RemoteKeys::LevelRewardWin, DefaultRemoteConfigValues::EndLvlRewardWin);
    loseRewards = LoadTable(RemoteKeys::LevelRewardLose, DefaultRemoteConfigValues::EndLvlRewardLose);
    chestPickedUp = Chest::EventChestPickedUp.subscribe([this](Chest*) { ChestEventChestPickedUp(); });
    chestRewards = ChestRewards::Load();
}

void RewardSystem::onDestroy() {
    // The handlers capture this, so the subscriptions must end with the component.
    winStart.reset();
    tailsWinStart.reset();
    loseStart.reset();
    tailsLoseStart.reset();
    chestPickedUp.reset();
}

// Each entry is equally likely, so repeating a value raises its chance: 200, 200, 300 gives 200
// two times in three. The upper bound is exclusive, which keeps the index valid for Item.
int RewardSystem::Draw(const WinLoseRewards& table) {
    if (table.Length() == 0) return 0;
    return table.Item(engine::Random::range(0, table.Length()));
}

void RewardSystem::WinStageEventStageStart() {
    // Replaces a reward that was not collected; rounds do not add up.
    lastReward = Draw(winRewards);
}

void RewardSystem::LoseStageEventStageStart() {
    lastReward = Draw(loseRewards);
}

void RewardSystem::AddReward() {
    if (Money* money = Money::Instance()) money->AddMoney(static_cast<float>(lastReward));
    lastReward = 0;
}

void RewardSystem::AddDoubleReward() {
    // Doubling happens in float because twice a large int reward, such as 1500000000, would
    // overflow an int.
    if (Money* money = Money::Instance()) money->AddMoney(2.0f * static_cast<float>(lastReward));
    lastReward = 0;
}

void RewardSystem::ClearChestFields() {
    lastChestCharacterReward = -1;
    lastChestMoneyReward = 0;
    lastChestKeysReward = 0;
    hasChestReward = false;
}

// Without a shop, or with every skin owned, the index is None and the prize becomes AllSkinsReward
// coins. The coin field is otherwise left alone, so ForceSkinReward clears the fields first.
void RewardSystem::SetBestPrize() {
    const CharacterShop* shop = CharacterShop::Instance();
    lastChestCharacterReward = shop ? shop->GetCheapestCharacter() : CharacterShop::None;
    if (lastChestCharacterReward == CharacterShop::None) lastChestMoneyReward = AllSkinsReward;
}

void RewardSystem::ChestEventChestPickedUp() {
    // Set ahead of the draw and taken back below when the drawn type grants nothing.
    hasChestReward = true;
    const ChestReward reward = chestRewards.GetRandomReward();
    if (reward.RewardType == ChestReward::Money) {
        lastChestMoneyReward = reward.RewardAmount;
    } else if (reward.RewardType == ChestReward::BestPrize) {
        SetBestPrize();
    } else {
        // An empty type is an ordinary empty chest and stays silent; only an unknown name is
        // logged.
        if (!reward.RewardType.empty())
            engine::Debug::warning(engine::str("Chest content of type \"", reward.RewardType,
                                               "\" is not known; the chest is empty"));
        hasChestReward = false;
    }
}

void RewardSystem::ForceSkinReward() {
    ClearChestFields();
    hasChestReward = true;
    SetBestPrize();
}

void RewardSystem::ForceGenerateReward() {
    ClearChestFields();
    ChestEventChestPickedUp();
}

bool RewardSystem::ForceGeneretaRewardWithChance(float chance) {
    ClearChestFields();
    // The comparison is strict, so a chance of 0 never forces the skin.
    if (chance > engine::Random::value()) {
        ForceSkinReward();
        return true;
    }
    hasChestReward = true;
    const ChestReward reward = chestRewards.GetRandomNotSkinReward();
    if (reward.RewardType == ChestReward::Money) {
        lastChestMoneyReward = reward.RewardAmount;
    } else {
        // Anything but coins counts as empty here, including a best prize entry that stands first
        // and comes out at r = 0.
        hasChestReward = false;
    }
    return false;
}

// Coins are not credited here, so the caller must read LastChestMoneyReward before this clears it.
void RewardSystem::AddChestReward() {
    if (!hasChestReward) return;
    if (lastChestCharacterReward != CharacterShop::None) {
        if (CharacterShop* shop = CharacterShop::Instance()) {
            shop->BuyCharacter(lastChestCharacterReward);
            // Saves the preferences right after the grant rather than leaving the new skin to a
            // later save.
            engine::PlayerPrefs::save();
        }
        lastChestCharacterReward = CharacterShop::None;
    }
    // Adding 0 keys still writes the count and raises EventKeysUpdate.
    if (Keys* keys = Keys::Instance()) keys->AddKeys(lastChestKeysReward);
    ClearChestFields();
}

void RewardSystem::SkipChestReward() {
    ClearChestFields();
}

namespace {

// The value is read as 64 bits and checked before narrowing, so 3000000000 gives the built-in
// amount instead of a wrapped one. The built-in amount is cast unchecked and must itself fit an
// int.
int NonNegativeRemoteAmount(std::string_view key, int64_t builtIn) {
    const int64_t amount = RemoteValue::GetLong(key, builtIn);
    if (amount >= 0 && amount <= std::numeric_limits<int>::max()) return static_cast<int>(amount);
    engine::Debug::warning(
        engine::str("Remote value \"", key, "\" = ", amount, " is no coin amount; using ", builtIn));
    return static_cast<int>(builtIn);
}

}  // namespace

int RewardSystem::WelcomeBackReward() const {
    return NonNegativeRemoteAmount(RemoteKeys::SessionMoneyOfferAmount,
                                   DefaultRemoteConfigValues::WelcomeBackReward);
}

int RewardSystem::MoneyOfferReward() const {
    return NonNegativeRemoteAmount(RemoteKeys::MoneyAmountRvReward,
                                   DefaultRemoteConfigValues::MoneyAmountRVReward);
}

}  // namespace hideaway
