#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/ChestRewards.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The possible coin rewards of a round, as the remote table "{"Rewards":[200,250,300]}" gives them.
struct WinLoseRewards {
    std::vector<int> Rewards;

    int Item(int index) const { return Rewards.at(static_cast<size_t>(index)); }
    int Length() const { return static_cast<int>(Rewards.size()); }

    // A table is usable when it is an object whose "Rewards" is a non-empty array of whole numbers from 0 to
    // the int range's end. Otherwise nothing, and `problem` says why.
    static std::optional<WinLoseRewards> Parse(std::string_view text, std::string& problem);
};

// Decides what the player earns: the coins of every finished round, drawn from the win and lose tables when
// a result stage starts, the content of a picked-up chest, and the amounts of the welcome-back and money
// offers.
class RewardSystem : public SceneSingleton<RewardSystem> {
public:
    // The coins the chest popup shows as best prize once every character is owned.
    static constexpr int AllSkinsReward = 5000;

    void awake() override;
    void onDestroy() override;

    // Coins of the round that just ended; 0 when none is pending.
    int LastReward() const { return lastReward; }
    // A chest content waits for the chest popup; it survives rounds until the popup resolves it.
    bool HasChestReward() const { return hasChestReward; }
    // The pending skin's index in the shop, or -1.
    int LastChestCharacterReward() const { return lastChestCharacterReward; }
    int LastChestMoneyReward() const { return lastChestMoneyReward; }
    // No draw grants keys; the field is kept for chests that will.
    int LastChestKeysReward() const { return lastChestKeysReward; }

    // Gives the pending skin and keys (the popup's coin flight credits the coins) and clears the content.
    void AddChestReward();
    void SkipChestReward();
    // The popup's draws, each replacing the pending content: the best prize for certain, a fresh draw over
    // the whole table, or the best prize with the given chance and else coins only (true when the prize
    // came).
    void ForceSkinReward();
    void ForceGenerateReward();
    bool ForceGeneretaRewardWithChance(float chance);
    // What a picked-up chest holds, drawn from the chest table.
    void ChestEventChestPickedUp();

    const ChestRewards& ChestTable() const { return chestRewards; }
    void SetChestTable(ChestRewards table) { chestRewards = std::move(table); }

    // Credits the pending round reward (once, or twice over) and clears it.
    void AddReward();
    void AddDoubleReward();
    // The result screens credit the reward through the coin animation and then clear it here.
    void ClearReward() { lastReward = 0; }

    // Remote "session_money_offer_amount" and "money_amount_rv_reward", read at every access; a negative
    // remote amount gives the built-in default.
    int WelcomeBackReward() const;
    int MoneyOfferReward() const;

    const WinLoseRewards& WinRewards() const { return winRewards; }
    const WinLoseRewards& LoseRewards() const { return loseRewards; }

    // Reads a table from the remote key (or its built-in default while remote values may not be used). A text
    // that is not a usable table gives the built-in table, with one log line.
    static WinLoseRewards LoadTable(std::string_view key, std::string_view builtIn);

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void WinStageEventStageStart();
    void LoseStageEventStageStart();
    static int Draw(const WinLoseRewards& table);
    void ClearChestFields();
    void SetBestPrize();

    WinLoseRewards winRewards;
    WinLoseRewards loseRewards;
    int lastReward = 0;
    bool hasChestReward = false;
    int lastChestCharacterReward = -1;
    int lastChestMoneyReward = 0;
    int lastChestKeysReward = 0;
    ChestRewards chestRewards;
    engine::Subscription winStart, tailsWinStart, loseStart, tailsLoseStart, chestPickedUp;
};

}  // namespace hideaway
