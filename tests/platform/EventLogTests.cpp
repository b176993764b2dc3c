// The JSON-lines event log and the two services that write to it: analytics and the offline social SDK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/OfflineSocialSdk.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::JsonLinesAnalytics;
using platform::JsonLinesWriter;
using platformtest::TempDir;

// Parses the file line by line. A line that is not valid JSON fails the test with its text and is
// left out of the result, so the events after it move up by one index.
std::vector<json> Events(const fs::path& file) {
    std::vector<json> events;
    for (const std::string& line : platformtest::Lines(platformtest::ReadBytes(file))) {
        EXPECT_NO_THROW(events.push_back(json::parse(line))) << line;
    }
    return events;
}

TEST(AnalyticsJsonLines, EachEventIsOneLineWithItsFieldsAndTheNextSeq) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    {
        JsonLinesWriter writer(file);
        JsonLinesAnalytics analytics(writer);
        analytics.LevelStarted({.levelId = "level_4", .measureFrameRate = true, .skin = "Ninja", .gameType = "Arena"});
        analytics.LevelFinished({.levelId = "level_4",
                                 .result = platform::LevelResult::ManualRestart,
                                 .playTimeSeconds = 73,
                                 .reason = "restart button",
                                 .enemy = "Brute \"the\" Big",
                                 .gameType = "Arena"});
        analytics.ContentUnlocked({.contentId = "skin.pirate", .condition = platform::UnlockCondition::Bought});
        // Each line is in the file as soon as the call returns, before the writer closes.
        EXPECT_EQ(platformtest::Lines(platformtest::ReadBytes(file)).size(), 3u);
    }
    // Parsed values are compared, so the order of the keys within a line does not matter. The
    // quotes in the enemy's name must be escaped in the file, or the line would not parse back to
    // the same text.
    const std::vector<json> expected = {
        {{"event", "level_start"},
         {"level_id", "level_4"},
         {"measure_frame_rate", true},
         {"skin", "Ninja"},
         {"game_type", "Arena"},
         {"seq", 1}},
        {{"event", "level_finish"},
         {"level_id", "level_4"},
         {"result", "ManualRestart"},
         {"play_time_seconds", 73},
         {"reason", "restart button"},
         {"enemy", "Brute \"the\" Big"},
         {"game_type", "Arena"},
         {"seq", 2}},
        {{"event", "content_unlock"}, {"content_id", "skin.pirate"}, {"unlock_condition", "Bought"}, {"seq", 3}},
    };
    EXPECT_EQ(Events(file), expected);
}

TEST(AnalyticsJsonLines, ResultsAndConditionsAreWrittenByName) {
    TempDir dir;
    JsonLinesWriter writer(dir / JsonLinesAnalytics::kFileName);
    JsonLinesAnalytics analytics(writer);
    // Only the field under test is set; the others keep their defaults, since the test reads
    // nothing but the names.
    for (auto result : {platform::LevelResult::Win, platform::LevelResult::Lose, platform::LevelResult::ManualRestart})
        analytics.LevelFinished({.result = result});
    for (auto condition : {platform::UnlockCondition::Bought, platform::UnlockCondition::Earned})
        analytics.ContentUnlocked({.condition = condition});

    std::vector<std::string> names;
    // A finish event is told from an unlock event by its "result" key, so one list can hold both
    // kinds in the order they were written.
    for (const json& event : Events(writer.Path()))
        names.push_back(event.contains("result") ? event["result"] : event["unlock_condition"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Win", "Lose", "ManualRestart", "Bought", "Earned"}));
}

TEST(AnalyticsJsonLines, ReopeningAppendsAndTheSeqGoesOn) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    // Each pass stands for one launch: writer and analytics are destroyed at the end of the body,
    // so the second writer has only the file to learn the last number from.
    for (int launch = 0; launch < 2; ++launch) {
        JsonLinesWriter writer(file);
        JsonLinesAnalytics analytics(writer);
        analytics.LevelStarted({.levelId = "level_" + std::to_string(launch)});
        analytics.LevelStarted({.levelId = "level_" + std::to_string(launch + 10)});
        // Two events a launch: the last number is 2 after the first pass and 4 after the second.
        EXPECT_EQ(writer.LastSeq(), 2 * launch + 2);
    }
    std::vector<std::pair<std::string, int>> levelAndSeq;
    for (const json& event : Events(file)) levelAndSeq.emplace_back(event["level_id"], event["seq"]);
    EXPECT_EQ(levelAndSeq, (std::vector<std::pair<std::string, int>>{
                               {"level_0", 1}, {"level_10", 2}, {"level_1", 3}, {"level_11", 4}}));
}

// A launch that died mid-line leaves a fragment; the next event starts a line of its own and numbers on from
// the last whole event.
TEST(AnalyticsJsonLines, AnIncompleteLastLineIsLeftAloneAndWarnedAbout) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    // The second line has no newline at its end, which is what marks it as incomplete.
    const std::string before = "{\"event\":\"level_start\",\"seq\":7}\n{\"event\":\"level_fin";
    platformtest::WriteBytes(file, before);

    // The sink is made before the writer so that a warning given while the writer is being
    // constructed is captured too.
    engine::CapturingSink log;
    JsonLinesWriter writer(file);
    JsonLinesAnalytics(writer).ContentUnlocked({.contentId = "skin.red"});

    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"event log: the last line of \"" + file.string() +
                                       "\" is incomplete; it is left as is"});
    const std::vector<std::string> lines = platformtest::Lines(platformtest::ReadBytes(file));
    // The whole event, the fragment and the new event. Had the new event been appended directly to
    // the fragment, there would be two lines and the second would not parse.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"event\":\"level_fin");
    // The fragment carries no number, so counting goes on from the 7 before it.
    EXPECT_EQ(json::parse(lines[2])["seq"], 8);
}

// Logs from before level ids were text carry numbers; they stay as they are and the numbering goes on from them.
TEST(AnalyticsJsonLines, AnOlderLogWithNumericLevelIdsIsContinued) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    const std::string before = "{\"event\":\"level_start\",\"level_id\":4,\"seq\":12}\n";
    platformtest::WriteBytes(file, before);

    engine::CapturingSink log;
    JsonLinesWriter writer(file);
    JsonLinesAnalytics(writer).LevelStarted({.levelId = "level_5"});

    // The old line is complete and readable, so a level id of another type is no reason for a
    // warning.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});
    const std::vector<json> events = Events(file);
    ASSERT_EQ(events.size(), 2u);
    // Still a number: the existing line is not rewritten as text when the log is continued.
    EXPECT_EQ(events[0]["level_id"], 4);
    EXPECT_EQ(events[1]["level_id"], "level_5");
    EXPECT_EQ(events[1]["seq"], 13);
}

// The numbering resumes from the last readable event even when it lies further back than the end of the file.
TEST(AnalyticsJsonLines, TheSeqGoesOnFromTheLastReadableEventFarBack) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    // The filler ends with a newline, so it is a complete line that merely is not an event, and
    // the search has to step back over it to reach 41. Event and filler must fit within kTailBytes
    // together, as nothing before the tail is read.
    platformtest::WriteBytes(file, "{\"event\":\"level_start\",\"seq\":41}\n" + std::string(100000, 'x') + "\n");
    JsonLinesWriter writer(file);
    EXPECT_EQ(writer.LastSeq(), 41);
    JsonLinesAnalytics(writer).LevelStarted({.levelId = "level_2"});
    const std::vector<std::string> lines = platformtest::Lines(platformtest::ReadBytes(file));
    // The event, the filler and the new event; the filler already ended its own line, so no
    // further line break is added.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(json::parse(lines[2])["seq"], 42);
}

// Events are not progress: a log that cannot be opened drops them without stopping the game, says so once, and
// takes events again as soon as the file can be opened.
TEST(AnalyticsJsonLines, AnEventLogThatCannotBeOpenedDropsEventsSaysSoOnceAndTriesAgain) {
    TempDir dir;
    // The parent folder does not exist, so opening fails with ENOENT, the error text expected
    // below.
    const fs::path file = dir / "missing-folder" / JsonLinesAnalytics::kFileName;
    engine::CapturingSink log;
    JsonLinesWriter writer(file);
    JsonLinesAnalytics analytics(writer);
    analytics.LevelStarted({.levelId = "level_1"});
    analytics.LevelStarted({.levelId = "level_2"});
    // Two events were dropped, yet there is one error: the second failure in a row is not reported
    // again.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"event log: cannot open \"" + file.string() + "\": " + std::strerror(ENOENT) +
                                       "; events are dropped until it can be written"});
    // Dropped events use up no numbers, so the first one that reaches the file below gets 1, not
    // 3.
    EXPECT_EQ(writer.LastSeq(), 0);

    // The same writer goes on being used: creating the folder is enough, because the next event
    // tries to open the file again.
    fs::create_directory(file.parent_path());
    analytics.LevelStarted({.levelId = "level_3"});
    const std::vector<json> events = Events(file);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["level_id"], "level_3");
    EXPECT_EQ(events[0]["seq"], 1);
    // Still the one error from before; getting the file open adds none.
    EXPECT_EQ(log.Errors().size(), 1u);
}

// A full disk (here the device that always is one) drops the events and says so once; nothing reaches the game.
TEST(AnalyticsJsonLines, EventsOnAFullDiskAreDroppedAndSaidOnce) {
    engine::CapturingSink log;
    // Opening this device succeeds and each write to it fails with ENOSPC, so the test covers
    // failing writes, where the one before covers failing opens. It needs a system that provides
    // the device, such as Linux.
    JsonLinesWriter writer("/dev/full");
    JsonLinesAnalytics analytics(writer);
    EXPECT_NO_THROW({
        analytics.LevelStarted({.levelId = "level_1"});
        analytics.LevelStarted({.levelId = "level_2"});
    });
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "event log: cannot write to \"/dev/full\": " + std::string(std::strerror(ENOSPC)) +
                                "; events are dropped until it can be written"});
    // A number counts as used only when its event was written, so two failed writes leave it at 0.
    EXPECT_EQ(writer.LastSeq(), 0);
}

// A log past its size moves to "<name>.1" at the next event, whole, and the numbering goes on in a new file.
// The file here is sparse: its size costs no disk.
TEST(AnalyticsJsonLines, ALogPastItsSizeIsMovedAsideAndTheNumberingGoesOnInANewOne) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    // The leading newline ends the line of zeros that the resize below leaves, so that this event
    // stands on a line of its own and can be parsed.
    const std::string last = "\n{\"event\":\"level_start\",\"seq\":9}\n";
    platformtest::WriteBytes(file, "{\"event\":\"level_start\",\"seq\":5}\n");
    // Growing the file fills it with zeros up to exactly the limit; the append after it is what
    // takes the size past it. The order matters, as resizing last would cut the event with seq 9
    // off.
    fs::resize_file(file, JsonLinesWriter::kRotateAtBytes);
    std::ofstream(file, std::ios::binary | std::ios::app) << last;
    const auto size = fs::file_size(file);

    JsonLinesWriter writer(file);
    // Constructing the writer only reads the last number; the file is moved when the next event is
    // written.
    EXPECT_EQ(writer.LastSeq(), 9);
    JsonLinesAnalytics(writer).LevelStarted({.levelId = "level_2"});

    // The same size as before the event: the old file was moved with all its bytes, and the new
    // event did not go into it.
    EXPECT_EQ(fs::file_size(file.string() + ".1"), size);
    const std::vector<json> events = Events(file);
    ASSERT_EQ(events.size(), 1u);
    // The number read before the move, 9, carries over into the new file.
    EXPECT_EQ(events[0]["seq"], 10);
}

// Only the tail is read for the numbering, however big the file. A tail with no readable event (here a hole of
// zeros after the last event) keeps the file whole as "<name>.1" and numbering starts again in a new file, so no
// number repeats within a file.
TEST(AnalyticsJsonLines, ALogWithoutAReadableEventInItsTailIsKeptAsideAndNumberingStartsAgain) {
    TempDir dir;
    const fs::path file = dir / JsonLinesAnalytics::kFileName;
    platformtest::WriteBytes(file, "{\"event\":\"level_start\",\"seq\":41}\n");
    // The one event sits at the very start of four tails' worth of bytes, so the last kTailBytes
    // are all zeros with no newline among them.
    fs::resize_file(file, 4 * JsonLinesWriter::kTailBytes);

    engine::CapturingSink log;
    JsonLinesWriter writer(file);
    JsonLinesAnalytics(writer).LevelStarted({.levelId = "level_2"});

    // Both warnings are expected, in this order: the zeros do not end in a newline, so the last
    // line counts as incomplete, and then the tail yields no event to number from.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "event log: the last line of \"" + file.string() + "\" is incomplete; it is left as is",
                  "event log: \"" + file.string() + "\" holds no readable event in its last " +
                      std::to_string(JsonLinesWriter::kTailBytes) + " bytes; it is kept as \"" + file.string() +
                      ".1\" and numbering starts again"}));
    EXPECT_EQ(fs::file_size(file.string() + ".1"), 4 * JsonLinesWriter::kTailBytes);
    const std::vector<json> events = Events(file);
    ASSERT_EQ(events.size(), 1u);
    // Not 42: the event with seq 41 lies outside the tail and is never seen, so the count starts
    // from nothing.
    EXPECT_EQ(events[0]["seq"], 1);
}

// Initialize works synchronously: the completion callback runs once inside the call, when
// IsInitialized is already true, so a callback may rely on the SDK at once. The visibility
// callback is not called, as the offline SDK has nothing to show.
TEST(SocialSdkOffline, InitializeCompletesBeforeReturningAndNothingIsShown) {
    TempDir dir;
    JsonLinesWriter writer(dir / JsonLinesAnalytics::kFileName);
    platform::OfflineSocialSdk social(writer);
    EXPECT_FALSE(social.IsInitialized());

    int completions = 0;
    bool initializedInCallback = false;
    int visibilityChanges = 0;
    social.Initialize(
        [&] {
            ++completions;
            initializedInCallback = social.IsInitialized();
        },
        [&](bool) { ++visibilityChanges; });

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(initializedInCallback);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(visibilityChanges, 0);
    EXPECT_EQ(Events(writer.Path()), (std::vector<json>{json{{"event", "social_initialize"}, {"seq", 1}}}));
}

TEST(SocialSdkOffline, ActivationsAreCountedAndLoggedBetweenTheAnalyticsEvents) {
    TempDir dir;
    JsonLinesWriter writer(dir / JsonLinesAnalytics::kFileName);
    platform::OfflineSocialSdk social(writer);
    JsonLinesAnalytics analytics(writer);
    // Both callbacks may be null; the event is logged all the same.
    social.Initialize(nullptr, nullptr);
    social.ActivateApp();
    analytics.LevelStarted({.levelId = "level_1"});
    social.ActivateApp();

    // The count covers activations only, not the initialization or the level event logged between
    // them.
    EXPECT_EQ(social.ActivateAppCalls(), 2);
    std::vector<std::pair<std::string, int>> eventAndSeq;
    for (const json& event : Events(writer.Path())) eventAndSeq.emplace_back(event["event"], event["seq"]);
    // Both services write through one writer and so share one sequence. With a writer each, the
    // numbers would repeat within the file.
    EXPECT_EQ(
        eventAndSeq,
        (std::vector<std::pair<std::string, int>>{
            {"social_initialize", 1}, {"social_activate_app", 2}, {"level_start", 3}, {"social_activate_app", 4}}));
}

TEST(AnalyticsServices, AnalyticsAndSocialAreReachedOnceInstalledAndFailBefore) {
    TempDir dir;
    JsonLinesWriter writer(dir / JsonLinesAnalytics::kFileName);
    JsonLinesAnalytics analytics(writer);
    platform::OfflineSocialSdk social(writer);

    // Holds only while nothing is installed, so a test that installs a service has to take it out
    // again before it ends.
    EXPECT_THROW(platform::Services::Analytics(), engine::NullReferenceError);
    EXPECT_THROW(platform::Services::Social(), engine::NullReferenceError);
    platform::Services::InstallAnalytics(&analytics);
    platform::Services::InstallSocial(&social);
    EXPECT_EQ(&platform::Services::Analytics(), &analytics);
    EXPECT_EQ(&platform::Services::Social(), &social);
    // The installed pointers refer to locals of this test while Services is reached statically, so
    // they are cleared before those objects are destroyed. Clearing also brings back the error for
    // a missing service.
    platform::Services::InstallAnalytics(nullptr);
    platform::Services::InstallSocial(nullptr);
    EXPECT_THROW(platform::Services::Analytics(), engine::NullReferenceError);
}

}  // namespace
