#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogLine {
    LogType type;
    std::string text;
};

using LogSink = std::function<void(LogType, std::string_view)>;

// The engine's console: plain lines to stderr and to every attached sink.
class Debug {
public:
    static void log(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogType type, std::string_view text);

    static int addSink(LogSink sink);
    static void removeSink(int id);

    // Benchmarks and tests with a capture sink may keep stderr quiet.
    static void setStderrEnabled(bool enabled);
    static bool stderrEnabled();
};

// Attaches a sink for its lifetime and keeps every line; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(LogType type) const;
    int countContaining(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

// Concatenates anything streamable; for log lines, never for hot paths.
template <typename... Args>
std::string str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace engine
