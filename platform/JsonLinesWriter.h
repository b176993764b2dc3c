#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

// Appends events to a file as one JSON object per line: {"event": ..., the fields..., "seq": n}. The sequence
// number goes on from the last line already in the file, so the order of events survives restarts. Each line
// reaches the OS in one write before Write returns.
class JsonLinesWriter {
public:
    explicit JsonLinesWriter(std::filesystem::path file);
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // fields must be a JSON object (or null for none). An engine::Failure when the line cannot be written.
    void Write(std::string_view event, const nlohmann::ordered_json& fields = nullptr);

    const std::filesystem::path& Path() const { return _path; }
    // The number the last written line carries; 0 before the first.
    int64_t LastSeq() const { return _seq; }

private:
    void ResumeFromFile();

    std::filesystem::path _path;
    int _fd = -1;
    int64_t _seq = 0;
    bool _startWithNewline = false;
};

}  // namespace platform
