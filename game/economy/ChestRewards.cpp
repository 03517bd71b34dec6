/*
 * Reads the chest table from JSON and draws one entry by weight. Parse builds the entries in order
 * and gives up the whole table at the first bad one. Both public draws go through Walk, which
 * differs only in whether best prize entries count.
 */
#include "game/economy/ChestRewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/economy/RewardTables.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

namespace {

// Draws r below the total weight and subtracts weights in table order until r is 0 or less.
// Weights 3 and 2 give r from 0 to 4: the first entry takes 0 to 3, the second only 4. A total of
// 0 picks the first entry.
ChestReward Walk(const std::vector<ChestReward>& rewards, bool skipBestPrize) {
    // The sum is 64-bit because a few large int weights would overflow an int; the bound is then
    // capped to the int range.
    int64_t total = 0;
    for (const ChestReward& reward : rewards) {
        if (skipBestPrize && reward.RewardType == ChestReward::BestPrize) continue;
        total += reward.ProbabilityWeight;
    }
    const int bound = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    float r = bound > 0 ? static_cast<float>(engine::Random::range(0, bound)) : 0.0f;
    for (const ChestReward& reward : rewards) {
        if (!(skipBestPrize && reward.RewardType == ChestReward::BestPrize))
            r -= static_cast<float>(reward.ProbabilityWeight);
        if (r <= 0.0f) return reward;
    }
    // An empty table ends here, and the empty type reads as no content.
    return {};
}

// An absent field succeeds and leaves out at its default; a present but unusable one returns
// false.
bool ReadInt(const nlohmann::json& entry, const char* name, int& out) {
    const auto it = entry.find(name);
    if (it == entry.end()) return true;  // absent: 0
    const std::optional<int> value = RewardTables::WholeCount(*it);
    if (value) out = *value;
    return value.has_value();
}

}  // namespace

ChestReward ChestRewards::GetRandomReward() const {
    return Walk(Rewards, false);
}

ChestReward ChestRewards::GetRandomNotSkinReward() const {
    return Walk(Rewards, true);
}

std::optional<ChestRewards> ChestRewards::Parse(std::string_view text, std::string& problem) {
    const std::optional<nlohmann::json> found = RewardTables::RewardsArray(text, problem);
    if (!found) return std::nullopt;
    const nlohmann::json& rewards = *found;
    ChestRewards table;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const nlohmann::json& entry = rewards[i];
        ChestReward reward;
        if (!entry.is_object()) {
            problem = engine::str("entry ", i, " is not an object");
            return std::nullopt;
        }
        if (const auto type = entry.find("RewardType"); type != entry.end() && type->is_string())
            reward.RewardType = type->get<std::string>();
        // An entry without a weight keeps 0 and can be drawn only as the first entry, at r = 0.
        if (!ReadInt(entry, "ProbabilityWeight", reward.ProbabilityWeight) ||
            !ReadInt(entry, "RewardAmount", reward.RewardAmount)) {
            problem = engine::str("entry ", i, " has a weight or amount that is no whole number from 0 up");
            return std::nullopt;
        }
        table.Rewards.push_back(std::move(reward));
    }
    return table;
}

ChestRewards ChestRewards::Load() {
    return RewardTables::Load<ChestRewards>("Chest table", RemoteKeys::ChestProbabilities,
                                            DefaultRemoteConfigValues::ChestRewards);
}

}  // namespace hideaway
