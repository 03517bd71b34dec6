/*
 * Sends log lines to stderr and to registered sinks, and lends out reusable text streams for
 * building such lines. The four level functions all end in write, which compares the level with a
 * threshold; sinks that asked for every level also get what the threshold hides. Console settings
 * are shared by the whole process, while the streams belong to each thread. LogCapture is a sink
 * that stores lines for as long as it lives.
 */
#include "engine/core/Debug.h"

#include <array>
#include <memory>
#include "engine/core/StaticState.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int id;
    LogSink sink;
    bool everyLevel;
};

struct Console {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    // Number of sinks with everyLevel set, kept in step by addSink and removeSink so that write
    // and wants need not search the list.
    int everyLevelSinks = 0;
    bool toStderr = true;
    LogType lowest = LogType::Log;
};

Console& console() {
    static Console instance;
    // Sink ids keep counting, so that a stale id never removes a later sink.
    static StaticReset reset{[] {
        instance.sinks.clear();
        instance.everyLevelSinks = 0;
        instance.toStderr = true;
        instance.lowest = LogType::Log;
    }};
    return instance;
}

const char* prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        case LogType::Debug:
            return "debug: ";
        default:
            return "";
    }
}

}  // namespace

namespace detail {

namespace {

// Appends stream output straight to a string, whose capacity survives clear(), so later lines can
// reuse it.
class LineBuffer final : public std::streambuf {
public:
    std::string text;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text.append(s, static_cast<size_t>(n));
        return n;
    }
};

}  // namespace

// The buffer is declared before the stream that points to it. flags and precision keep the
// stream's initial formatting for LineScope to restore.
struct LineScope::Stream {
    LineBuffer buffer;
    std::ostream out{&buffer};
    std::ios_base::fmtflags flags = out.flags();
    std::streamsize precision = out.precision();
    Stream() { buffer.text.reserve(256); }
};

namespace {

constexpr int kKeptLevels = 4;
// Freed when its thread ends: the services' worker thread logs too, and ends long before the process.
thread_local std::array<std::unique_ptr<LineScope::Stream>, kKeptLevels> kept;
// Number of LineScopes open on this thread. Building one line may start another, so each of the
// first four levels has its own kept stream; a fifth allocates one and deletes it afterwards.
thread_local int depth = 0;

}  // namespace

LineScope::LineScope() : stream_(nullptr), owned_(depth >= kKeptLevels) {
    if (owned_) {
        stream_ = new Stream;
    } else {
        auto& slot = kept[static_cast<size_t>(depth)];
        if (!slot) slot = std::make_unique<Stream>();
        stream_ = slot.get();
    }
    ++depth;
    // A kept stream still has the last user's text, error state and formatting, so a std::hex left
    // set would otherwise alter the next line.
    stream_->buffer.text.clear();
    stream_->out.clear();
    stream_->out.flags(stream_->flags);
    stream_->out.precision(stream_->precision);
    stream_->out.width(0);
    stream_->out.fill(' ');
}

LineScope::~LineScope() {
    // Gives the level back, so scopes must end in reverse order and on the thread that opened
    // them.
    --depth;
    if (owned_) delete stream_;
}

std::ostream& LineScope::out() {
    return stream_->out;
}
std::string_view LineScope::text() const {
    return stream_->buffer.text;
}

}  // namespace detail

void Debug::debug(std::string_view text) {
    write(LogType::Debug, text);
}
void Debug::log(std::string_view text) {
    write(LogType::Log, text);
}
void Debug::warning(std::string_view text) {
    write(LogType::Warning, text);
}
void Debug::error(std::string_view text) {
    write(LogType::Error, text);
}

void Debug::write(LogType type, std::string_view text) {
    Console& c = console();
    const bool shown = type >= c.lowest;
    // Leaves early when neither stderr nor any sink would take the line.
    if (!shown && c.everyLevelSinks == 0) return;
    if (shown && c.toStderr) {
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix(type), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being called.
    for (size_t i = 0; i < c.sinks.size(); ++i) {
        if (!shown && !c.sinks[i].everyLevel) continue;
        // Called through a copy, because a sink that adds or removes sinks changes the vector and
        // could destroy the function being run.
        LogSink sink = c.sinks[i].sink;
        sink(type, text);
    }
}

void Debug::setLevel(LogType lowest) {
    // Caps the threshold at Warning, so asking for Error still lets warnings through.
    console().lowest = std::min(lowest, LogType::Warning);
}

LogType Debug::level() {
    return console().lowest;
}

std::optional<LogType> Debug::parseLevel(std::string_view name) {
    if (name == "debug") return LogType::Debug;
    if (name == "info" || name == "log") return LogType::Log;
    if (name == "warning") return LogType::Warning;
    if (name == "error") return LogType::Error;
    return std::nullopt;
}

// Same test as the early return in write, letting callers avoid building a line nobody would get.
bool Debug::wants(LogType type) {
    const Console& c = console();
    return type >= c.lowest || c.everyLevelSinks > 0;
}

int Debug::addSink(LogSink sink, bool everyLevel) {
    Console& c = console();
    int id = c.nextId++;
    c.sinks.push_back({id, std::move(sink), everyLevel});
    if (everyLevel) ++c.everyLevelSinks;
    return id;
}

void Debug::removeSink(int id) {
    Console& c = console();
    // An unknown id matches nothing and changes nothing.
    std::erase_if(c.sinks, [&c, id](const SinkEntry& e) {
        if (e.id != id) return false;
        if (e.everyLevel) --c.everyLevelSinks;
        return true;
    });
}

void Debug::setStderrEnabled(bool enabled) {
    console().toStderr = enabled;
}
bool Debug::stderrEnabled() {
    return console().toStderr;
}

LogCapture::LogCapture() {
    // The sink points to this object, so the destructor has to remove it. It takes every level, so
    // captured lines do not depend on the threshold.
    id_ = Debug::addSink(
        [this](LogType type, std::string_view text) {
            lines_.push_back({type, std::string(text)});
        },
        true);
}

LogCapture::~LogCapture() {
    Debug::removeSink(id_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return countContaining(fragment) > 0;
}

int LogCapture::count(LogType type) const {
    int n = 0;
    for (const auto& line : lines_) n += line.type == type ? 1 : 0;
    return n;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::countContaining(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
