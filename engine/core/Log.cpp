/*
 * Hands each log line to the registered sinks and then, unless muted or below the minimum level,
 * to stderr. One process-wide state holds the sinks and the console settings. A capturing sink
 * registers itself while it lives, keeps its lines in order and holds the console silent.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    // Not owned: a sink must be removed before it is destroyed.
    std::vector<LogSink*> sinks;
    LogLevel consoleLevel = LogLevel::Info;
    // Counted, and kept apart from the muted flag, so that with two capturing sinks alive, ending
    // one leaves 1 and the console still silent.
    int muteDepth = 0;
    bool muted = false;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // A sink must not add or remove sinks from its Write, since this loop walks the list itself.
    for (LogSink* sink : s.sinks) sink->Write(level, message);
    if (s.muted || s.muteDepth > 0 || level < s.consoleLevel) return;
    // On the console an info line is the bare message; the others say what they are.
    if (level == LogLevel::Info)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    else
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                     static_cast<int>(message.size()), message.data());
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Drops every entry equal to the pointer, since AddSink accepts the same one twice; an unknown
    // one changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleLevel(LogLevel minimum) { State().consoleLevel = minimum; }
void Log::SetConsoleMuted(bool muted) { State().muted = muted; }

CapturingSink::CapturingSink() {
    Log::AddSink(this);
    ++State().muteDepth;
}

CapturingSink::~CapturingSink() {
    --State().muteDepth;
    Log::RemoveSink(this);
}

void CapturingSink::Write(LogLevel level, std::string_view message) {
    _lines.push_back({level, std::string(message)});
}

std::vector<std::string> CapturingSink::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : _lines)
        if (line.level == level) out.push_back(line.message);
    return out;
}

bool CapturingSink::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.level == level && l.message == message; });
}

}  // namespace engine
