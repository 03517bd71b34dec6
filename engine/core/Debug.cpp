#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct Console {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool toStderr = true;
};

Console& console() {
    static Console instance;
    return instance;
}

const char* prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Debug::log(std::string_view text) { write(LogType::Log, text); }
void Debug::warning(std::string_view text) { write(LogType::Warning, text); }
void Debug::error(std::string_view text) { write(LogType::Error, text); }

void Debug::write(LogType type, std::string_view text) {
    Console& c = console();
    if (c.toStderr) {
        std::fprintf(stderr, "%s%.*s\n", prefix(type), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being called.
    for (size_t i = 0; i < c.sinks.size(); ++i) {
        LogSink sink = c.sinks[i].sink;
        sink(type, text);
    }
}

int Debug::addSink(LogSink sink) {
    Console& c = console();
    int id = c.nextId++;
    c.sinks.push_back({id, std::move(sink)});
    return id;
}

void Debug::removeSink(int id) {
    auto& sinks = console().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Debug::setStderrEnabled(bool enabled) { console().toStderr = enabled; }
bool Debug::stderrEnabled() { return console().toStderr; }

LogCapture::LogCapture() {
    id_ = Debug::addSink([this](LogType type, std::string_view text) { lines_.push_back({type, std::string(text)}); });
}

LogCapture::~LogCapture() { Debug::removeSink(id_); }

bool LogCapture::contains(std::string_view fragment) const { return countContaining(fragment) > 0; }

int LogCapture::count(LogType type) const {
    int n = 0;
    for (const auto& line : lines_) n += line.type == type ? 1 : 0;
    return n;
}

int LogCapture::countContaining(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
