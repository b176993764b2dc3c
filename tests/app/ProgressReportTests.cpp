#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "app/ProgressReport.h"
#include "app/ResidentMemory.h"

namespace {

using std::chrono::milliseconds;

// What the report writes, read back after each frame.
class Written {
public:
    Written() : _file(open_memstream(&_buffer, &_size)) {}
    ~Written() {
        std::fclose(_file);
        std::free(_buffer);
    }
    Written(const Written&) = delete;
    Written& operator=(const Written&) = delete;

    std::FILE* File() { return _file; }
    // What was written since the last call.
    std::string Take() {
        std::fflush(_file);
        std::string text(_buffer + _taken, _size - _taken);
        _taken = _size;
        return text;
    }

private:
    char* _buffer = nullptr;
    size_t _size = 0;
    size_t _taken = 0;
    std::FILE* _file;
};

// The line's fields but its resident memory, which is the process's own; that must be a positive number.
std::string WithoutResident(const std::string& line) {
    static const std::regex resident("  resident [0-9]+\\.[0-9] MiB  ");
    EXPECT_TRUE(std::regex_search(line, resident)) << line;
    EXPECT_EQ(line.find("resident 0.0 MiB"), std::string::npos) << line;
    return std::regex_replace(line, resident, "  ");
}

TEST(ProgressReportTest, WritesALineEachTimeAnotherBatchOfLevelsHasEndedWithTheFrameRateSinceTheLineBefore) {
    Written out;
    const auto start = app::ProgressReport::Clock::time_point{} + milliseconds(5000);
    app::ProgressReport report(out.File(), 3, start);

    report.AfterFrame(0, 1, start + milliseconds(10));
    report.AfterFrame(2, 100, start + milliseconds(1000));
    EXPECT_EQ(out.Take(), "") << "two levels of three";
    report.AfterFrame(3, 120, start + milliseconds(2000));
    EXPECT_EQ(WithoutResident(out.Take()), "progress: 3 levels  120 frames  60 frames per second\n");
    report.AfterFrame(3, 121, start + milliseconds(2010));
    EXPECT_EQ(out.Take(), "") << "the third level was reported already";
    report.AfterFrame(5, 300, start + milliseconds(2500));
    EXPECT_EQ(out.Take(), "");
    // 300 frames in the 1.5 s since the line before, not the 420 since the start.
    report.AfterFrame(6, 420, start + milliseconds(3500));
    EXPECT_EQ(WithoutResident(out.Take()), "progress: 6 levels  420 frames  200 frames per second\n");
}

TEST(ProgressReportTest, TheResidentMemoryGrowsWithPagesTheProcessTouches) {
    const std::uint64_t before = app::ResidentBytes();
    constexpr std::size_t kBytes = 64u << 20;
    const std::unique_ptr<char[]> block(new char[kBytes]);
    // A byte in every page, through a volatile pointer so that no write is left out or put off.
    volatile char* bytes = block.get();
    for (std::size_t i = 0; i < kBytes; i += 4096) bytes[i] = 1;
    const std::uint64_t after = app::ResidentBytes();
    EXPECT_GE(after, before + kBytes / 2) << "before " << before << ", after " << after;
}

}  // namespace
