#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": how a line names its level.
std::string_view LevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// The engine's log: every line goes to each installed sink and, unless muted, to the console.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Lines below the minimum reach the sinks only; the executable keeps info lines off the console unless asked.
    static void SetConsoleLevel(LogLevel minimum);
    static void SetConsoleMuted(bool muted);
};

// Records every line while it lives; tests assert exact messages through it. Mutes the console meanwhile.
class CapturingSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    CapturingSink();
    ~CapturingSink() override;
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    void Write(LogLevel level, std::string_view message) override;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Messages(LogLevel level) const;
    std::vector<std::string> Errors() const { return Messages(LogLevel::Error); }
    bool Contains(LogLevel level, std::string_view message) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

}  // namespace engine
