#include "platform/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Taken as soon as the call fails: building the message may disturb errno.
std::string Failed(std::string_view doing, const std::filesystem::path& path, int error) {
    return std::string(doing) + " \"" + path.string() + "\": " + std::strerror(error);
}

iovec Piece(std::string_view text) { return {const_cast<char*>(text.data()), text.size()}; }

// Every byte of the pieces, going on after a short write; false (errno set) when the OS refuses.
bool WriteAll(int fd, iovec* pieces, int count) {
    while (count > 0) {
        const ssize_t n = ::writev(fd, pieces, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        auto done = static_cast<size_t>(n);
        while (count > 0 && done >= pieces->iov_len) {
            done -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0) {
            if (n == 0) {
                errno = EIO;
                return false;
            }
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + done;
            pieces->iov_len -= done;
        }
    }
    return true;
}

}  // namespace

LogFile::LogFile(std::filesystem::path file, std::uintmax_t maxBytes)
    : _path(std::move(file)), _oldPath(_path.string() + ".1"), _maxBytes(maxBytes) {
    // Opened before it listens, so its own complaint does not come back to it.
    Open();
    engine::Log::AddSink(this);
}

LogFile::~LogFile() {
    engine::Log::RemoveSink(this);
    if (_fd >= 0) ::close(_fd);
}

bool LogFile::Open() {
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        GiveUp(Failed("cannot open", _path, errno));
        return false;
    }
    struct stat info {};
    if (::fstat(_fd, &info) != 0) {
        GiveUp(Failed("cannot read the size of", _path, errno));
        return false;
    }
    _bytes = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

bool LogFile::Rotate() {
    ::close(_fd);
    _fd = -1;
    if (::rename(_path.c_str(), _oldPath.c_str()) != 0) {
        GiveUp(Failed("cannot move aside", _path, errno));
        return false;
    }
    return Open();
}

void LogFile::GiveUp(std::string_view what) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    // A closed file ignores this line when it comes back through the log.
    engine::Log::Error("log file: " + std::string(what) + "; the log of this run is not kept in a file");
}

void LogFile::Write(engine::LogLevel level, std::string_view message) {
    if (_fd < 0) return;
    const std::string_view name = engine::LevelName(level);
    iovec pieces[] = {Piece(name), Piece(": "), Piece(message), Piece("\n")};
    const std::uintmax_t size = name.size() + 2 + message.size() + 1;
    if (_bytes > 0 && _bytes + size > _maxBytes && !Rotate()) return;
    if (!WriteAll(_fd, pieces, 4)) {
        GiveUp(Failed("cannot write to", _path, errno));
        return;
    }
    _bytes += size;
}

}  // namespace platform
