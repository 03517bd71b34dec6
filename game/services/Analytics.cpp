/*
 * Passes named game events to one process-wide sink and counts them. LogEvent stamps each event
 * with the time and gives it to the current sink; the JSON sink turns it into a line through
 * FormatLine and appends that to its file.
 */
#include "game/services/Analytics.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace hideaway {

namespace {

struct Registry {
    std::shared_ptr<AnalyticsSink> sink;
    int count = 0;
};

Registry& registry() {
    static Registry r;
    // Resetting replaces the whole Registry, so the sink and the count go together.
    static engine::StaticReset reset{[] { r = Registry{}; }};
    return r;
}

}  // namespace

// The file is reopened in append mode for each event. One check after the flush catches a failed
// open as well as a failed write, and the first failure silences this sink, so the warning appears
// once.
void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) {
    if (failed) return;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << Analytics::FormatLine(event) << '\n';
    out.flush();
    if (!out) {
        failed = true;
        engine::Debug::warning(
            engine::str("Analytics: cannot write ", file.string(), "; later events are dropped"));
    }
}

void Analytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    registry().sink = std::move(sink);
}

std::shared_ptr<AnalyticsSink> Analytics::Sink() {
    return registry().sink;
}

void Analytics::SetOutput(const std::filesystem::path& file) {
    SetSink(std::make_shared<JsonLinesAnalyticsSink>(file));
}

// Time is rounded to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
void Analytics::LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
    Registry& r = registry();
    ++r.count;
    if (!r.sink) return;
    const AnalyticsEvent event{std::string(name), std::vector<AnalyticsParameter>(parameters),
                               std::round(engine::Time::unscaledTime() * 1000.0) / 1000.0};
    r.sink->Write(event);
}

int Analytics::EventCount() {
    return registry().count;
}

std::string Analytics::FormatLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        // A repeated parameter name overwrites the earlier value but keeps its place.
        std::visit([&params, &p](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    line["time"] = event.time;
    // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace hideaway
