// The log file in the save folder: every line with its level, bounded by moving a full file aside.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "platform/LogFile.h"

namespace {

namespace fs = std::filesystem;
using engine::CapturingSink;
using engine::Log;
using platform::LogFile;
using platformtest::Lines;
using platformtest::ReadBytes;
using platformtest::TempDir;
using Strings = std::vector<std::string>;

TEST(LogFile, KeepsEveryLineWithItsLevelAfterWhatEarlierRunsLeft) {
    TempDir dir;
    const fs::path file = dir / std::string(LogFile::kFileName);
    platformtest::WriteBytes(file, "info: earlier run\n");
    // Declared before the log file, so it outlives it and still receives the line logged after the
    // file has closed.
    CapturingSink console;
    {
        // The inner scope ends the LogFile's life. A line logged later must not reach the file,
        // which is why "after it closed" is absent from the expected lines.
        LogFile log(file);
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
    }
    Log::Info("after it closed");
    EXPECT_EQ(Lines(ReadBytes(file)), (Strings{"info: earlier run", "info: one", "warning: two", "error: three"}));
    EXPECT_EQ(console.Errors(), Strings{"three"});
}

TEST(LogFile, ALineThatWouldPassTheLimitMovesTheFileAsideKeepingOneOldFile) {
    TempDir dir;
    const fs::path file = dir / std::string(LogFile::kFileName);
    // 13 bytes a line; the earlier run's two lines count towards the limit.
    platformtest::WriteBytes(file, "info: line 1\ninfo: line 2\n");
    CapturingSink console;
    LogFile log(file, 30);
    EXPECT_EQ(log.OldPath(), dir / "rankfire.log.1");

    Log::Info("line 3");
    EXPECT_EQ(Lines(ReadBytes(log.OldPath())), (Strings{"info: line 1", "info: line 2"}));
    EXPECT_EQ(Lines(ReadBytes(file)), Strings{"info: line 3"});

    Log::Info("line 4");
    Log::Info("line 5");
    EXPECT_EQ(Lines(ReadBytes(log.OldPath())), (Strings{"info: line 3", "info: line 4"}));
    EXPECT_EQ(Lines(ReadBytes(file)), Strings{"info: line 5"});
    EXPECT_EQ(dir.Names(), (Strings{"rankfire.log", "rankfire.log.1"}));
    EXPECT_TRUE(console.Errors().empty());
}

TEST(LogFile, AFileThatCannotBeOpenedIsReportedOnceAndTheLogGoesOn) {
    TempDir dir;
    // A plain file used as a folder makes opening fail with ENOTDIR, even for root, whom file
    // modes would not stop.
    platformtest::WriteBytes(dir / "not-a-folder", "");
    const fs::path file = dir / "not-a-folder" / std::string(LogFile::kFileName);
    CapturingSink console;
    std::optional<LogFile> log;
    // The optional lets construction happen inside the assertion while the log lives on after it.
    ASSERT_NO_THROW(log.emplace(file));
    Log::Info("one");
    Log::Warning("two");
    EXPECT_FALSE(log->IsOpen());
    EXPECT_EQ(console.Errors(), Strings{"log file: cannot open \"" + file.string() + "\": " + std::strerror(ENOTDIR) +
                                        "; the log of this run is not kept in a file"});
    EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "one"));
}

TEST(LogFile, AFileThatCannotBeWrittenIsReportedOnceAndNoLongerTried) {
    CapturingSink console;
    // This Linux device opens normally but fails each write with ENOSPC, so the failure comes at
    // the first line and not on opening. "two" must add no second error.
    LogFile log("/dev/full");
    ASSERT_TRUE(log.IsOpen());
    ASSERT_NO_THROW(Log::Info("one"));
    Log::Info("two");
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(console.Errors(), Strings{"log file: cannot write to \"/dev/full\": " + std::string(std::strerror(ENOSPC)) +
                                        "; the log of this run is not kept in a file"});
}

}  // namespace
