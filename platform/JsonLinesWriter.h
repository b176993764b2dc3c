#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Appends events to a file as one JSON object per line: {"event": ..., the fields..., "seq": n}. The sequence
// number goes on from the last line already in the file, so the order of events survives restarts; only the
// file's tail is read for it. Each line reaches the OS in one write before Write returns.
//
// The events are not progress, so trouble with the file never stops the game: an event that cannot be written
// (the file cannot be opened, the disk is full) is dropped, one error line says why, and the next event tries
// again.
class JsonLinesWriter {
public:
    // Past this size the file moves to "<name>.1", replacing the one before, and a new file starts: the log never
    // takes much more than twice this.
    static constexpr int64_t kRotateAtBytes = 8 << 20;
    // How far back from the end the last sequence number is looked for.
    static constexpr int64_t kTailBytes = 1 << 20;

    explicit JsonLinesWriter(std::filesystem::path file);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // fields must be a JSON object (or null for none); anything else is an engine::Failure.
    void Write(std::string_view event, const nlohmann::ordered_json& fields = nullptr);

    const std::filesystem::path& Path() const { return _path; }
    // The number the last written line carries; 0 before the first.
    int64_t LastSeq() const { return _seq; }

private:
    // Opens the file and resumes the numbering from it; false, once said why, when it cannot be opened.
    bool Open();
    bool OpenFile();
    void ResumeFromFile();
    void Rotate();
    void Trouble(const std::string& what);

    std::filesystem::path _path;
    int _fd = -1;
    int64_t _seq = 0;
    int64_t _size = 0;
    bool _startWithNewline = false;
    bool _resumed = false;
    bool _canRotate = true;   // false once the file could not be moved aside
    bool _inTrouble = false;  // said once until an event is written again
};

}  // namespace platform
