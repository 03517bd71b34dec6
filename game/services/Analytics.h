#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hideaway {

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;  // in the order they were given
    double time = 0.0;                           // unscaled seconds since the game started
};

// Where events go: the analytics service of this build.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

// The default sink: one JSON line per event appended to a file, written as it happens so that a killed game
// keeps every event before the kill.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : file(std::move(file)) {}
    void Write(const AnalyticsEvent& event) override;
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    bool failed = false;
};

// The one way events leave the game (a service locator for the sink). Callers log only while the cloud
// services are ready; AnalyticsEvents holds the catalogue and its guard.
class Analytics {
public:
    // Null drops every event; the count still grows.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    static std::shared_ptr<AnalyticsSink> Sink();
    static void SetOutput(const std::filesystem::path& file);
    static void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters = {});
    static int EventCount();

    // {"event":name,"params":{...in order...},"time":seconds}
    static std::string FormatLine(const AnalyticsEvent& event);
};

}  // namespace hideaway
