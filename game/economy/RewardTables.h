#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/services/RemoteValue.h"

namespace hideaway::RewardTables {

// The reward tables share one document: an object whose "Rewards" array holds at least one entry. The
// array, or nothing with what is wrong in `problem`.
std::optional<nlohmann::json> RewardsArray(std::string_view text, std::string& problem);

// A whole number from 0 to the largest int; nothing for any other value.
std::optional<int> WholeCount(const nlohmann::json& value);

// The table the remote value `key` holds, or, when it is unusable, the built-in one with one log line naming
// the `kind` of table; `broken` only if the built-in table is unusable too.
template <typename Table>
Table Load(std::string_view kind, std::string_view key, std::string_view builtIn, Table broken = {}) {
    const std::string text = RemoteValue::GetString(key, builtIn);
    std::string problem;
    if (auto table = Table::Parse(text, problem)) return std::move(*table);
    engine::Debug::error(
        engine::str(kind, " \"", key, "\" is unusable (", problem, "); using the built-in table"));
    std::string builtInProblem;
    if (auto table = Table::Parse(builtIn, builtInProblem)) return std::move(*table);
    return broken;
}

}  // namespace hideaway::RewardTables
