#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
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
// a result stage starts, and the amounts of the welcome-back and money offers.
class RewardSystem : public SceneSingleton<RewardSystem> {
public:
    // The coins the chest popup shows as best prize once every character is owned.
    static constexpr int AllSkinsReward = 5000;

    void awake() override;
    void onDestroy() override;

    // Coins of the round that just ended; 0 when none is pending.
    int LastReward() const { return lastReward; }
    // Chests come later: no chest content is ever pending yet.
    bool HasChestReward() const { return hasChestReward; }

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

    WinLoseRewards winRewards;
    WinLoseRewards loseRewards;
    int lastReward = 0;
    bool hasChestReward = false;
    engine::Subscription winStart, tailsWinStart, loseStart, tailsLoseStart;
};

}  // namespace hideaway
