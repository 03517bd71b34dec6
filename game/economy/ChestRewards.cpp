#include "game/economy/ChestRewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

namespace {

ChestReward Walk(const std::vector<ChestReward>& rewards, bool skipBestPrize) {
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
    return {};
}

bool ReadInt(const nlohmann::json& entry, const char* name, int& out) {
    const auto it = entry.find(name);
    if (it == entry.end()) return true;  // absent: 0
    if (!it->is_number_integer()) return false;
    const int64_t value = it->get<int64_t>();
    if (value < 0 || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

ChestReward ChestRewards::GetRandomReward() const {
    return Walk(Rewards, false);
}

ChestReward ChestRewards::GetRandomNotSkinReward() const {
    return Walk(Rewards, true);
}

std::optional<ChestRewards> ChestRewards::Parse(std::string_view text, std::string& problem) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problem = "it is not JSON";
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("Rewards") || !json["Rewards"].is_array()) {
        problem = "it has no \"Rewards\" array";
        return std::nullopt;
    }
    const nlohmann::json& rewards = json["Rewards"];
    if (rewards.empty()) {
        problem = "its \"Rewards\" array is empty";
        return std::nullopt;
    }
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
    const std::string text =
        RemoteValue::GetString(RemoteKeys::ChestProbabilities, DefaultRemoteConfigValues::ChestRewards);
    std::string problem;
    if (auto table = Parse(text, problem)) return std::move(*table);
    engine::Debug::error(engine::str("Chest table \"", RemoteKeys::ChestProbabilities, "\" is unusable (",
                                     problem, "); using the built-in table"));
    std::string builtInProblem;
    if (auto table = Parse(DefaultRemoteConfigValues::ChestRewards, builtInProblem)) return std::move(*table);
    return {};
}

}  // namespace hideaway
