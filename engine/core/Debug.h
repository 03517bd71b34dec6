#pragma once

#include <functional>
#include <ostream>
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

namespace detail {

// Lines are put together in buffers kept for the next line, so that logging costs no heap traffic once
// warm. A line may be put together while another is (a sink that logs): each nesting level has its own.
class LineScope {
public:
    LineScope();
    ~LineScope();
    LineScope(const LineScope&) = delete;
    LineScope& operator=(const LineScope&) = delete;

    std::ostream& out();
    std::string_view text() const;

    struct Stream;

private:
    Stream* stream_;
    bool owned_;
};

}  // namespace detail

// The engine's console: plain lines to stderr and to every attached sink.
class Debug {
public:
    static void log(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogType type, std::string_view text);

    // The parts streamed one after another into one line, as str() would, without building a string.
    template <typename A, typename B, typename... Rest>
    static void log(const A& a, const B& b, const Rest&... rest) {
        writeParts(LogType::Log, a, b, rest...);
    }
    template <typename A, typename B, typename... Rest>
    static void warning(const A& a, const B& b, const Rest&... rest) {
        writeParts(LogType::Warning, a, b, rest...);
    }
    template <typename A, typename B, typename... Rest>
    static void error(const A& a, const B& b, const Rest&... rest) {
        writeParts(LogType::Error, a, b, rest...);
    }

    static int addSink(LogSink sink);
    static void removeSink(int id);

    // Benchmarks and tests with a capture sink may keep stderr quiet.
    static void setStderrEnabled(bool enabled);
    static bool stderrEnabled();

private:
    template <typename... Args>
    static void writeParts(LogType type, const Args&... parts) {
        detail::LineScope line;
        (line.out() << ... << parts);
        write(type, line.text());
    }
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
    detail::LineScope line;
    (line.out() << ... << args);
    return std::string(line.text());
}

}  // namespace engine
