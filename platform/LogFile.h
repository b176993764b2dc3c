#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace platform {

// Keeps every line of the engine's log, as "<level>: <message>", in a file while it lives, appending to what
// earlier runs left. The file stays bounded: a line that would take it past the limit first moves it to
// "<file>.1", replacing the old one there, and starts a new file. A file that cannot be opened, moved or written
// is reported once as an error (the console shows it) and the run goes on without it.
class LogFile : public engine::LogSink {
public:
    static constexpr std::string_view kFileName = "rankfire.log";
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;

    explicit LogFile(std::filesystem::path file, std::uintmax_t maxBytes = kMaxBytes);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(engine::LogLevel level, std::string_view message) override;

    const std::filesystem::path& Path() const { return _path; }
    // Where the file goes when it is full.
    const std::filesystem::path& OldPath() const { return _oldPath; }
    // False once the file could not be opened or written.
    bool IsOpen() const { return _fd >= 0; }

private:
    bool Open();
    bool Rotate();
    // Closes the file for good and says why, once.
    void GiveUp(std::string_view what);

    std::filesystem::path _path;
    std::filesystem::path _oldPath;
    std::uintmax_t _maxBytes;
    std::uintmax_t _bytes = 0;
    int _fd = -1;
};

}  // namespace platform
