#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In rising order of weight: debug lines are for whoever is chasing a problem, the others for everyone.
enum class LogType { Debug, Log, Warning, Error };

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

// The engine's console: plain lines to stderr and to every attached sink. Lines below the level (only debug
// lines, by default) are dropped before they are put together; warnings and errors always pass.
class Debug {
public:
    static void debug(std::string_view text);
    static void log(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogType type, std::string_view text);

    // The parts streamed one after another into one line, as str() would, without building a string.
    template <typename A, typename B, typename... Rest>
    static void debug(const A& a, const B& b, const Rest&... rest) {
        if (wants(LogType::Debug)) writeParts(LogType::Debug, a, b, rest...);
    }
    template <typename A, typename B, typename... Rest>
    static void log(const A& a, const B& b, const Rest&... rest) {
        if (wants(LogType::Log)) writeParts(LogType::Log, a, b, rest...);
    }
    template <typename A, typename B, typename... Rest>
    static void warning(const A& a, const B& b, const Rest&... rest) {
        writeParts(LogType::Warning, a, b, rest...);
    }
    template <typename A, typename B, typename... Rest>
    static void error(const A& a, const B& b, const Rest&... rest) {
        writeParts(LogType::Error, a, b, rest...);
    }

    // The lowest kind of line shown; above Warning it stays at Warning.
    static void setLevel(LogType lowest);
    static LogType level();
    // "debug", "info" (or "log"), "warning", "error", as a command line gives them; nothing for other words.
    static std::optional<LogType> parseLevel(std::string_view name);
    // Whether a line of this kind reaches stderr or any sink.
    static bool wants(LogType type);

    // A sink gets the lines the level lets through, or every line when it asks for them (the in-game
    // console, a test's capture).
    static int addSink(LogSink sink, bool everyLevel = false);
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

// Attaches a sink for its lifetime and keeps every line, debug lines too; tests assert on them.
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
