#include "game/services/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/StaticState.h"

namespace hideaway {

namespace {

struct Sink {
    std::filesystem::path file;
    int count = 0;
    std::string last;
};

Sink& sink() {
    static Sink s;
    static engine::StaticReset reset{[] { s = Sink{}; }};
    return s;
}

}  // namespace

void Analytics::SetOutput(const std::filesystem::path& file) {
    sink().file = file;
}

void Analytics::LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : parameters) {
        if (const int64_t* i = std::get_if<int64_t>(&p.value)) {
            params[p.name] = *i;
        } else {
            params[p.name] = std::get<std::string>(p.value);
        }
    }
    const nlohmann::json line = {{"event", std::string(name)}, {"params", params}};
    Sink& s = sink();
    s.last = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++s.count;
    if (s.file.empty()) return;
    std::ofstream out(s.file, std::ios::app);
    if (!out) {
        engine::Debug::warning(
            engine::str("Analytics: cannot write ", s.file.string(), "; events are dropped"));
        s.file.clear();
        return;
    }
    out << s.last << '\n';
}

int Analytics::EventCount() {
    return sink().count;
}
std::string Analytics::LastEventLine() {
    return sink().last;
}

}  // namespace hideaway
