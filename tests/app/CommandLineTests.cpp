/*
 * Passes argument lists to the command line parser and checks the options or the error text that
 * come back. The reading tests assert an empty error before they trust the parsed values, and
 * several also look in the usage text for the options they cover. The last test is a table of
 * refused command lines, each paired with its full message, so rewording a message or changing a
 * limit in the parser means changing the table too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Puts a program name in front, since argv[0] is not an option. The list is taken by value so that
// the insertion leaves the caller's copy alone. No null pointer follows the last argument, unlike
// in a real argv, so the parser has to go by the count.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "rankfire");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Mixes flags that stand alone with options that take the next argument, so one read with the
// wrong arity would shift everything after it.
TEST(CommandLineTest, ReadsTheAutoplayRunsOptions) {
    const app::ParseResult r =
        Parse({"--headless", "--autoplay", "--levels", "6", "--seed", "1", "--save-dir", "/tmp/saves"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.levels, 6);
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_EQ(r.options.saveDir, "/tmp/saves");
}

// The flag sits between two others to show that it takes no value: --autoplay right after it must
// still be read as an option.
TEST(CommandLineTest, InfoLinesReachTheConsoleOnlyWithVerbose) {
    EXPECT_FALSE(Parse({"--headless", "--autoplay"}).options.verbose);
    const app::ParseResult r = Parse({"--headless", "--verbose", "--autoplay"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.verbose);
    EXPECT_TRUE(r.options.autoplay);
    // The leading newline and two spaces tie the match to the start of a usage line, so a mention
    // of the option inside another one's description does not count.
    EXPECT_NE(app::Usage().find("\n  --verbose  "), std::string::npos) << app::Usage();
}

// With no arguments the parse succeeds and yields a windowed game at 540x960. An empty screenshot
// name stands for none asked.
TEST(CommandLineTest, TheWindowIsAPortraitPhoneUnlessSizedOrFullScreen) {
    const app::ParseResult plain = Parse({});
    ASSERT_EQ(plain.error, "");
    EXPECT_FALSE(plain.options.headless);
    EXPECT_EQ(plain.options.windowWidth, 540);
    EXPECT_EQ(plain.options.windowHeight, 960);
    EXPECT_FALSE(plain.options.fullscreen);
    EXPECT_EQ(plain.options.screenshot, "");

    // The one value of --window is split at the x into width and height, and a landscape size is
    // as welcome as a portrait one. --frames comes along because --screenshot is refused without
    // it.
    const app::ParseResult r =
        Parse({"--window", "1280x720", "--fullscreen", "--frames", "30", "--screenshot", "s.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.windowHeight, 720);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "s.png");
    for (const char* flag : {"\n  --window WxH ", "\n  --fullscreen ", "\n  --screenshot FILE "})
        EXPECT_NE(app::Usage().find(flag), std::string::npos) << flag;
}

// The field is optional, so a command line that says nothing about the rate stays distinct from
// one that asks for a cap.
TEST(CommandLineTest, CapsTheWindowAt30Or60FramesPerSecondOnlyWhenAsked) {
    EXPECT_EQ(Parse({}).options.fps, std::nullopt);
    for (const int fps : {30, 60}) {
        // Named so that the characters behind c_str() stay alive while the parser reads them.
        const std::string value = std::to_string(fps);
        const app::ParseResult r = Parse({"--fps", value.c_str()});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.fps, fps);
    }
    EXPECT_NE(app::Usage().find("\n  --fps 30|60 "), std::string::npos) << app::Usage();
}

// Settings are printed on request alone, while a recording needs both a file and a length. The
// length may be a fraction; 10 and 0.5 are exact in binary, so plain equality is enough.
TEST(CommandLineTest, ReadsTheSettingsAndRecordingOptions) {
    EXPECT_FALSE(Parse({}).options.printSettings);
    EXPECT_TRUE(Parse({"--settings", "--save-dir", "/tmp/s"}).options.printSettings);
    const app::ParseResult r = Parse({"--autoplay", "--record-audio", "fight.wav", "--seconds", "10"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.recordAudio, "fight.wav");
    EXPECT_EQ(r.options.seconds, 10.0);
    EXPECT_EQ(Parse({"--record-audio", "a.wav", "--seconds", "0.5"}).options.seconds, 0.5);
    for (const char* flag : {"\n  --settings ", "\n  --record-audio FILE ", "\n  --seconds S "})
        EXPECT_NE(app::Usage().find(flag), std::string::npos) << flag;
}

TEST(CommandLineTest, ReadsTheBalanceRunsOptions) {
    const app::ParseResult r =
        Parse({"--balance", "--runs", "100", "--levels", "12", "--seed", "7", "--jobs", "4", "--report", "b.json"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.balance);
    EXPECT_EQ(r.options.runs, 100);
    EXPECT_EQ(r.options.levels, 12);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.jobs, 4);
    EXPECT_EQ(r.options.report, "b.json");
    // Only --runs and --levels are required; what is left out comes back empty rather than filled
    // in by the parser.
    const app::ParseResult plain = Parse({"--balance", "--runs", "3", "--levels", "2"});
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.options.jobs, std::nullopt) << "one per core";
    EXPECT_EQ(plain.options.seed, std::nullopt);
    // This option belongs to a single autoplayed run, as --balance refuses it.
    EXPECT_EQ(Parse({"--autoplay", "--headless", "--level-records", "l.jsonl"}).options.levelRecords, "l.jsonl");
    // The last of a repeated option counts, and a value may follow its option after "=".
    EXPECT_EQ(Parse({"--autoplay", "--levels", "2", "--levels=5"}).options.levels, 5);
    for (const char* flag :
         {"\n  --balance ", "\n  --runs N ", "\n  --jobs J ", "\n  --report FILE ", "\n  --level-records FILE "})
        EXPECT_NE(app::Usage().find(flag), std::string::npos) << flag;
}

// Progress is counted in levels, and the option is accepted only when --headless and --autoplay
// are both given, which is why both appear here.
TEST(CommandLineTest, ReadsHowOftenALongAutoplayRunReportsItsProgress) {
    EXPECT_EQ(Parse({"--headless", "--autoplay"}).options.progress, std::nullopt);
    const app::ParseResult r = Parse({"--headless", "--autoplay", "--levels", "10000", "--progress", "1000"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.progress, 1000);
    EXPECT_EQ(r.options.levels, 10000);
    EXPECT_NE(app::Usage().find("\n  --progress N "), std::string::npos) << app::Usage();
}

// Each bad command line must give exactly the expected text. The cases cover values that are
// missing, malformed or out of range, options that lack the one they depend on, options that
// exclude each other, and arguments the parser does not know.
TEST(CommandLineTest, NamesWhatIsWrongWithBadArguments) {
    struct Case {
        // Holds only what follows the program name, which Parse adds. It must not be empty,
        // because the failure message below reads its first element.
        std::vector<const char*> args;
        // Compared as a whole, down to the quoted value that was refused.
        std::string error;
    };
    // A value that starts with a dash is still taken as the value: "--seed -1" and "--window
    // -540x960" are refused for their content and not as missing. Whole numbers must be plain
    // digits, so "1e3" and "30.0" fail. "nan" earns its case because it compares false with both
    // bounds, so a check that only looks for values below or above the range would let it through.
    // A missing value is reported ahead of a missing companion: "--screenshot" alone asks for its
    // value, and only with a file name does it ask for --frames.
    const Case cases[] = {
        {{"--autoplay", "--levels", "0"}, "--levels expects a whole number of levels >= 1, got \"0\""},
        {{"--autoplay", "--levels", "two"}, "--levels expects a whole number of levels >= 1, got \"two\""},
        {{"--autoplay", "--levels"}, "--levels needs a value"},
        {{"--levels", "3"}, "--levels needs --autoplay or --balance"},
        {{"--autoplay", "--levels", "2", "stray"}, "unknown argument \"stray\""},
        {{"--balance", "--levels", "2"}, "--balance needs --runs N: how many runs to play"},
        {{"--balance", "--runs", "2"}, "--balance needs --levels M: how many levels each run plays"},
        {{"--balance", "--runs", "0", "--levels", "2"}, "--runs expects a whole number of runs >= 1, got \"0\""},
        {{"--balance", "--runs"}, "--runs needs a value"},
        {{"--balance", "--runs", "2", "--levels", "2", "--jobs", "0"},
         "--jobs expects a whole number of worker processes from 1 to 1024, got \"0\""},
        {{"--balance", "--runs", "2", "--levels", "2", "--jobs", "many"},
         "--jobs expects a whole number of worker processes from 1 to 1024, got \"many\""},
        {{"--balance", "--runs", "2", "--levels", "2", "--report", ""}, "--report needs a non-empty value"},
        {{"--balance", "--runs", "2", "--levels", "2", "--save-dir", "/tmp/s"},
         "--balance plays its own headless runs, each on a fresh save folder; it takes no --autoplay, --headless, "
         "--frames, --window, --fullscreen, --screenshot, --fps, --save-dir, --record-audio, --level-records or "
         "--progress"},
        {{"--balance", "--autoplay", "--runs", "2", "--levels", "2"},
         "--balance plays its own headless runs, each on a fresh save folder; it takes no --autoplay, --headless, "
         "--frames, --window, --fullscreen, --screenshot, --fps, --save-dir, --record-audio, --level-records or "
         "--progress"},
        {{"--runs", "2"}, "--runs needs --balance"},
        {{"--jobs", "2"}, "--jobs needs --balance"},
        {{"--report", "b.json"}, "--report needs --balance"},
        {{"--level-records", "l.jsonl"}, "--level-records needs --autoplay"},
        {{"--headless", "--progress", "1000"}, "--progress needs --headless --autoplay"},
        {{"--autoplay", "--progress", "1000"}, "--progress needs --headless --autoplay"},
        {{"--headless", "--autoplay", "--progress", "0"},
         "--progress expects a whole number of levels >= 1, got \"0\""},
        {{"--headless", "--autoplay", "--progress", "1e3"},
         "--progress expects a whole number of levels >= 1, got \"1e3\""},
        {{"--headless", "--autoplay", "--progress"}, "--progress needs a value"},
        {{"--balance", "--runs", "2", "--levels", "2", "--progress", "1"},
         "--balance plays its own headless runs, each on a fresh save folder; it takes no --autoplay, --headless, "
         "--frames, --window, --fullscreen, --screenshot, --fps, --save-dir, --record-audio, --level-records or "
         "--progress"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, got \"-1\""},
        {{"--frames", "x"}, "--frames expects a whole number of frames >= 0, got \"x\""},
        {{"--save-dir", ""}, "--save-dir needs a non-empty value"},
        {{"--fly"}, "unknown argument \"--fly\""},
        {{"--window", "540"}, "--window expects WIDTHxHEIGHT, each from 64 to 16384, got \"540\""},
        {{"--window", "540x"}, "--window expects WIDTHxHEIGHT, each from 64 to 16384, got \"540x\""},
        {{"--window", "10x960"}, "--window expects WIDTHxHEIGHT, each from 64 to 16384, got \"10x960\""},
        {{"--window", "-540x960"}, "--window expects WIDTHxHEIGHT, each from 64 to 16384, got \"-540x960\""},
        {{"--screenshot", "shot.png"}, "--screenshot needs --frames N: the frame to take"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--headless", "--window", "300x400"}, "--headless has no window for --window, --fullscreen or --screenshot"},
        {{"--headless", "--fullscreen"}, "--headless has no window for --window, --fullscreen or --screenshot"},
        {{"--headless", "--frames", "3", "--screenshot", "a.png"},
         "--headless has no window for --window, --fullscreen or --screenshot"},
        {{"--fps", "45"}, "--fps expects 30 or 60 frames per second, got \"45\""},
        {{"--fps", "0"}, "--fps expects 30 or 60 frames per second, got \"0\""},
        {{"--fps", "-30"}, "--fps expects 30 or 60 frames per second, got \"-30\""},
        {{"--fps", "30.0"}, "--fps expects 30 or 60 frames per second, got \"30.0\""},
        {{"--fps", "sixty"}, "--fps expects 30 or 60 frames per second, got \"sixty\""},
        {{"--fps"}, "--fps needs a value"},
        {{"--headless", "--fps", "30"}, "--headless runs as fast as the CPU allows; --fps caps the window"},
        {{"--record-audio", "a.wav"}, "--record-audio needs --seconds S: how long to play"},
        {{"--seconds", "10"}, "--seconds needs --record-audio FILE"},
        {{"--record-audio", "a.wav", "--seconds", "0"},
         "--seconds expects a number of seconds above 0 and at most 3600, got \"0\""},
        {{"--record-audio", "a.wav", "--seconds", "4000"},
         "--seconds expects a number of seconds above 0 and at most 3600, got \"4000\""},
        {{"--record-audio", "a.wav", "--seconds", "ten"},
         "--seconds expects a number of seconds above 0 and at most 3600, got \"ten\""},
        {{"--record-audio", "a.wav", "--seconds", "nan"},
         "--seconds expects a number of seconds above 0 and at most 3600, got \"nan\""},
        {{"--record-audio", ""}, "--record-audio needs a non-empty value"},
        {{"--record-audio", "a.wav", "--seconds", "1", "--frames", "5"},
         "--record-audio plays without a window for --seconds; it takes no --window, --fullscreen, --screenshot, "
         "--fps or --frames"},
        {{"--record-audio", "a.wav", "--seconds", "1", "--fullscreen"},
         "--record-audio plays without a window for --seconds; it takes no --window, --fullscreen, --screenshot, "
         "--fps or --frames"},
    };
    // EXPECT_EQ lets the loop carry on after a mismatch, so one run lists all the messages that
    // differ. The first argument is only a hint, as many cases share it; the expected text printed
    // beside it tells them apart.
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
}

}  // namespace
