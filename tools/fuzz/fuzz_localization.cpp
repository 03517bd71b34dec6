// libFuzzer target for the language table reader: whatever a table file holds, the reader answers a table or
// a reason, never crashes, refuses what is too large or too deep, and every key it accepts reads back as
// given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/localization/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using hideaway::LocalizationManager;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto table = LocalizationManager::ParseTable(text, problem);
    if (table.has_value() == !problem.empty()) std::abort();  // a table, or else a reason
    if (!table) return 0;
    if (size > LocalizationManager::MaxTableBytes) std::abort();

    // Written out again as a table, it reads back to the same keys and values.
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [key, value] : *table) items.push_back({{"key", key}, {"value", value}});
    const std::string again =
        nlohmann::json{{"items", items}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string reason;
    const auto reread = LocalizationManager::ParseTable(again, reason);
    if (again.size() <= LocalizationManager::MaxTableBytes) {
        if (!reread || reread->size() != table->size()) std::abort();
        for (const auto& [key, value] : *table) {
            const auto it = reread->find(key);
            if (it == reread->end() || it->second != value) std::abort();
        }
    }
    return 0;
}
