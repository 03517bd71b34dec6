#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hideaway {

// One possible content of a chest. "Money" grants RewardAmount coins, "Cin_miro" the best prize (the cheapest
// skin not owned yet); any other type means no content.
struct ChestReward {
    std::string RewardType;
    int ProbabilityWeight = 0;
    int RewardAmount = 0;

    static constexpr std::string_view Money = "Money";
    static constexpr std::string_view BestPrize = "Cin_miro";
};

// The weighted chest table, in table order.
struct ChestRewards {
    std::vector<ChestReward> Rewards;

    // r starts at 0 and an entry is taken once r <= 0, so the first entry wins one value of r more than its
    // weight and the last one value less: a last entry of weight 1 never comes out.
    ChestReward GetRandomReward() const;
    // The same over the entries that are not the best prize; such an entry still takes r = 0 when it comes
    // first.
    ChestReward GetRandomNotSkinReward() const;

    // Usable: an object whose "Rewards" is a non-empty array of objects with non-negative integer weights and
    // amounts. A missing or non-string type reads as empty (no content).
    static std::optional<ChestRewards> Parse(std::string_view text, std::string& problem);
    // The remote table, or the built-in one with a log line when the remote text is unusable.
    static ChestRewards Load();
};

}  // namespace hideaway
