/*
 * Turns reward JSON into a non-empty array or a stated problem, and a JSON number into an int only
 * when it fits.
 */
#include "game/economy/RewardTables.h"

#include <cstdint>
#include <limits>

namespace hideaway::RewardTables {

std::optional<nlohmann::json> RewardsArray(std::string_view text, std::string& problem) {
    // With exceptions off, bad syntax comes back as a discarded value, which has to be tested
    // before any lookup.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problem = "it is not JSON";
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("Rewards") || !json["Rewards"].is_array()) {
        problem = "it has no \"Rewards\" array";
        return std::nullopt;
    }
    if (json["Rewards"].empty()) {
        problem = "its \"Rewards\" array is empty";
        return std::nullopt;
    }
    return std::move(json["Rewards"]);
}

std::optional<int> WholeCount(const nlohmann::json& value) {
    constexpr int64_t largest = std::numeric_limits<int>::max();
    // Unsigned goes first because is_number_integer is true for it too, and a huge value read as
    // int64_t could turn negative. 2147483647 passes, 2147483648 gives nothing.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(largest)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const int64_t v = value.get<int64_t>();
    if (v < 0 || v > largest) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace hideaway::RewardTables
