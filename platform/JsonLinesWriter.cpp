/*
 * Appends numbered events to a log file, one JSON object per line. The first successful open reads
 * the file's tail to find the last sequence number; later opens keep the number held in memory.
 * Write builds the whole line first, then opens the file if there is no descriptor, moves a full
 * file aside, and appends. The tracked size and the newline flag describe the file now open, so
 * any step that changes the file must update them too.
 */
#include "platform/JsonLinesWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string OsError() { return std::strerror(errno); }

std::optional<int64_t> SeqOf(std::string_view line) {
    // Most damaged lines are not worth parsing.
    if (line.find("\"seq\"") == std::string_view::npos) return std::nullopt;
    // With exceptions off, a parse error gives a discarded value, which is not an object and so
    // fails the next check.
    const auto json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    auto seq = json.find("seq");
    if (seq == json.end() || !seq->is_number_integer()) return std::nullopt;
    return seq->get<int64_t>();
}

// The seq of the last readable line of text, looked for from the end. When the text is only the tail of the
// file its first line is a fragment and is skipped.
std::optional<int64_t> LastSeqIn(std::string_view text, bool startsMidLine) {
    // end is one past the line under test. For the text a, newline, b, newline it starts at 4 and
    // gives an empty line, which has no seq; then end is 3, the newline at 1 is found, and b is
    // tested.
    size_t end = text.size();
    while (end > 0) {
        const size_t newline = text.rfind('\n', end - 1);
        const size_t begin = newline == std::string_view::npos ? 0 : newline + 1;
        if (begin == 0 && startsMidLine) return std::nullopt;
        if (std::optional<int64_t> seq = SeqOf(text.substr(begin, end - begin))) return seq;
        if (begin == 0) return std::nullopt;
        end = begin - 1;
    }
    return std::nullopt;
}

}  // namespace

JsonLinesWriter::JsonLinesWriter(std::filesystem::path file) : _path(std::move(file)) { Open(); }

JsonLinesWriter::~JsonLinesWriter() {
    if (_fd >= 0) ::close(_fd);
}

bool JsonLinesWriter::Open() {
    if (!OpenFile()) return false;
    if (!_resumed) ResumeFromFile();
    return true;
}

bool JsonLinesWriter::OpenFile() {
    // Read access is for ResumeFromFile, which reads through this same descriptor; O_APPEND puts
    // each write at the file's end.
    _fd = ::open(_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Trouble("cannot open " + Quoted(_path) + ": " + OsError());
        return false;
    }
    struct stat info {};
    _size = ::fstat(_fd, &info) == 0 ? info.st_size : 0;
    return true;
}

void JsonLinesWriter::ResumeFromFile() {
    // Set even when nothing is found, so reopening after a failed rotation goes on from _seq
    // rather than from the file.
    _resumed = true;
    if (_size == 0) return;
    // A 3 MiB file is read from offset 2 MiB; one of 1 MiB or less is read whole.
    const int64_t from = std::max<int64_t>(0, _size - kTailBytes);
    std::string text(static_cast<size_t>(_size - from), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pread(_fd, text.data() + done, text.size() - done, from + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) engine::Log::Warning("event log: cannot read the end of " + Quoted(_path) + ": " + OsError());
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    // A line cut short by a crash: the next event starts on a line of its own rather than gluing onto it.
    _startWithNewline = !text.empty() && text.back() != '\n';
    if (_startWithNewline)
        engine::Log::Warning("event log: the last line of " + Quoted(_path) + " is incomplete; it is left as is");
    if (std::optional<int64_t> seq = LastSeqIn(text, from > 0)) {
        _seq = *seq;
        return;
    }
    // Numbering again in the same file would repeat numbers; a file of its own keeps them in order.
    engine::Log::Warning("event log: " + Quoted(_path) + " holds no readable event in its last " +
                         std::to_string(text.size()) + " bytes; it is kept as " + Quoted(_path.string() + ".1") +
                         " and numbering starts again");
    Rotate();
}

// Renames before closing, so that when the rename fails the descriptor is still good and writing
// goes on in the same file. After a rename the descriptor follows the moved file, hence the close
// and reopen. _seq is left alone, so numbering runs on across the two files.
void JsonLinesWriter::Rotate() {
    const std::filesystem::path older = _path.string() + ".1";
    std::error_code ec;
    std::filesystem::rename(_path, older, ec);
    if (ec) {
        engine::Log::Warning("event log: cannot move " + Quoted(_path) + " to " + Quoted(older) + " (" + ec.message() +
                             "); it goes on growing");
        _canRotate = false;
        return;
    }
    ::close(_fd);
    _startWithNewline = false;
    OpenFile();
}

void JsonLinesWriter::Trouble(const std::string& what) {
    if (!_inTrouble) engine::Log::Error("event log: " + what + "; events are dropped until it can be written");
    _inTrouble = true;
}

void JsonLinesWriter::Write(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!fields.is_null() && !fields.is_object())
        throw engine::Failure("event log: the fields of \"" + std::string(event) + "\" are not a JSON object");
    nlohmann::ordered_json line = {{"event", event}};
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Set after the fields, so a field named seq cannot replace the number.
    line["seq"] = _seq + 1;

    std::string text;
    try {
        text = line.dump() + '\n';
    } catch (const nlohmann::json::exception& e) {
        throw engine::Failure("event log: cannot write \"" + std::string(event) + "\": " + e.what());
    }

    if (_fd < 0 && !Open()) return;
    // With 8388600 bytes in the file, a line of 20 would pass 8388608 and rotates first. An empty
    // file never rotates, so a single line over the limit is still written.
    if (_canRotate && _size > 0 && _size + static_cast<int64_t>(text.size()) > kRotateAtBytes) Rotate();
    if (_fd < 0) return;
    // The added newline counts as part of the text: if it alone gets out before an error, the flag
    // is cleared below, as the file then ends cleanly on a line break.
    if (_startWithNewline) text.insert(text.begin(), '\n');

    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Trouble("cannot write to " + Quoted(_path) + ": " + OsError());
            // Whatever part reached the file is a fragment the next line must not glue onto.
            if (done > 0) _startWithNewline = text[done - 1] != '\n';
            _size += static_cast<int64_t>(done);
            return;
        }
        done += static_cast<size_t>(n);
    }
    _size += static_cast<int64_t>(done);
    _startWithNewline = false;
    // Counted only once the whole line is out, so a dropped event leaves its number to the next
    // one.
    ++_seq;
    if (_inTrouble) engine::Log::Warning("event log: " + Quoted(_path) + " is written again");
    _inTrouble = false;
}

}  // namespace platform
