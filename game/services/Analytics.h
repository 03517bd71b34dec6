#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace hideaway {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
};

// The analytics sink: every event becomes one JSON line. Callers log only while the cloud services are ready.
class Analytics {
public:
    static void SetOutput(const std::filesystem::path& file);
    static void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters = {});
    static int EventCount();
    static std::string LastEventLine();
};

}  // namespace hideaway
