#include "platform/JsonLinesWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// The last line is nearly always within this much of the end; the whole file is read only when it is not.
constexpr off_t kTailBytes = 64 * 1024;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string OsError() { return std::strerror(errno); }

std::optional<int64_t> SeqOf(std::string_view line) {
    const auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    auto seq = json.find("seq");
    if (seq == json.end() || !seq->is_number_integer()) return std::nullopt;
    return seq->get<int64_t>();
}

// The seq of the last readable line of text. When the text is only the tail of the file its first line is a
// fragment and is skipped.
std::optional<int64_t> LastSeqIn(std::string_view text, bool startsMidLine) {
    std::vector<std::string_view> lines;
    for (size_t begin = 0; begin < text.size();) {
        size_t newline = text.find('\n', begin);
        if (newline == std::string_view::npos) newline = text.size();
        lines.push_back(text.substr(begin, newline - begin));
        begin = newline + 1;
    }
    if (startsMidLine && !lines.empty()) lines.erase(lines.begin());
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (std::optional<int64_t> seq = SeqOf(*line)) return seq;
    return std::nullopt;
}

}  // namespace

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file) : _path(std::move(file)) {
    _fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) throw engine::Failure("event log: cannot open " + Quoted(_path) + ": " + OsError());
    try {
        ResumeFromFile();
    } catch (...) {
        ::close(_fd);
        throw;
    }
}

JsonLinesWriter::~JsonLinesWriter() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesWriter::ResumeFromFile() {
    struct stat info {};
    if (::fstat(_fd, &info) != 0) throw engine::Failure("event log: cannot read " + Quoted(_path) + ": " + OsError());
    const off_t size = info.st_size;
    if (size == 0) return;

    auto read = [&](off_t from) {
        std::string text(static_cast<size_t>(size - from), '\0');
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::pread(_fd, text.data() + done, text.size() - done, from + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw engine::Failure("event log: cannot read " + Quoted(_path) + ": " + OsError());
            done += static_cast<size_t>(n);
        }
        return text;
    };

    const off_t tailStart = size > kTailBytes ? size - kTailBytes : 0;
    std::string text = read(tailStart);
    // A line cut short by a crash: the next event starts on a line of its own rather than gluing onto it.
    _startWithNewline = text.back() != '\n';
    if (_startWithNewline)
        engine::Log::Warning("event log: the last line of " + Quoted(_path) + " is incomplete; it is left as is");
    std::optional<int64_t> seq = LastSeqIn(text, tailStart > 0);
    if (!seq && tailStart > 0) seq = LastSeqIn(read(0), false);
    if (!seq) {
        engine::Log::Warning("event log: " + Quoted(_path) + " holds no readable event; numbering starts again");
        return;
    }
    _seq = *seq;
}

void JsonLinesWriter::Write(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!fields.is_null() && !fields.is_object())
        throw engine::Failure("event log: the fields of \"" + std::string(event) + "\" are not a JSON object");
    nlohmann::ordered_json line = {{"event", event}};
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    line["seq"] = _seq + 1;

    std::string text = _startWithNewline ? "\n" : "";
    try {
        text += line.dump();
    } catch (const nlohmann::json::exception& e) {
        throw engine::Failure("event log: cannot write \"" + std::string(event) + "\": " + e.what());
    }
    text += '\n';

    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw engine::Failure("event log: cannot write to " + Quoted(_path) + ": " + OsError());
        done += static_cast<size_t>(n);
    }
    _startWithNewline = false;
    ++_seq;
}

}  // namespace platform
