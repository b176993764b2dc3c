/*
 * Turns the command line into Options, or into one error message. CLI11 only splits the arguments:
 * flags go straight into the options, while values stay text until ReadValues converts and bounds
 * them. CheckCombinations then looks at the options as a whole, and runs only when every value was
 * good. The first problem found ends the work, and the options may be half filled by then, so they
 * count only when the error is empty.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>

#include "game/persistence/FrameRateCap.h"

namespace app {

namespace {
// An hour of 16-bit stereo is 600 MB: longer is a mistake, not a recording.
constexpr double kLongestRecordingSeconds = 3600.0;
// More workers than this is a typing error, not a machine.
constexpr int kMostJobs = 1024;

// Accepts the text only when all of it is the number: "12x", " 12" and an empty text fail, as does
// a value too large for T. With "12x" out is already 12 when the result is false, so callers must
// not use it after a failure.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
// "WxH", both whole numbers in 64 .. 16384.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "540x960x2" leaves "960x2" as the height, which is no number. The
    // sizes are written before the range is checked, so a refused size may still be in them.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    return width >= 64 && width <= 16384 && height >= 64 && height <= 16384;
}

// The options CLI11 reads as text: each value is checked here, so that a bad one is named in our own words.
struct ValueOptions {
    // These are filled by position in ParseCommandLine, so the order here must match the order of
    // the add_option calls there; a swap compiles and reads one option's text as another's. The
    // CLI::App owns the options, so the pointers are good only while it lives.
    CLI::Option *frames, *window, *fps, *levels, *seed, *seconds, *runs, *jobs;
    CLI::Option *content, *saveDir, *dumpScene, *screenshot, *recordAudio, *levelRecords, *report;
    CLI::Option* progress;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A whole number from `least` to `most` into `out`; else the error naming the option and what it expects.
std::string ReadWhole(const CLI::Option& option, const char* expects, int least, int most, std::optional<int>& out) {
    // An option that was not given leaves out empty, which is how the later code tells absent from
    // zero.
    if (option.count() == 0) return {};
    const std::string text = option.results().back();
    int value = 0;
    if (!ParseNumber(std::string_view(text), value) || value < least || value > most)
        return option.get_name() + " expects " + expects + ", got " + Quoted(text);
    out = value;
    return {};
}

// The values of the options that name a file or folder: none may be empty.
std::string ReadPaths(const ValueOptions& v, Options& o) {
    // Pairs each option with its field so that one loop serves them all; a new path option needs a
    // line here as well as one in ValueOptions.
    const std::pair<CLI::Option*, std::string*> paths[] = {
        {v.content, &o.contentDir},    {v.saveDir, &o.saveDir},         {v.dumpScene, &o.dumpScene},
        {v.screenshot, &o.screenshot}, {v.recordAudio, &o.recordAudio}, {v.levelRecords, &o.levelRecords},
        {v.report, &o.report},
    };
    for (const auto& [option, field] : paths) {
        if (option->count() == 0) continue;
        *field = option->results().back();
        // An empty string in these fields stands for an option not given, so an explicit empty
        // value would be silently ignored if it passed.
        if (field->empty()) return option->get_name() + " needs a non-empty value";
    }
    return {};
}

std::string ReadValues(const ValueOptions& v, Options& o) {
    if (std::string e = ReadWhole(*v.frames, "a whole number of frames >= 0", 0, INT32_MAX, o.frames); !e.empty())
        return e;
    if (v.window->count() > 0) {
        const std::string text = v.window->results().back();
        if (!ParseWindowSize(text, o.windowWidth, o.windowHeight))
            return "--window expects WIDTHxHEIGHT, each from 64 to 16384, got " + Quoted(text);
    }
    if (v.fps->count() > 0) {
        const std::string text = v.fps->results().back();
        int fps = 0;
        // FrameRateCap decides what is allowed; the numbers in this message and in Usage are
        // written by hand and must follow it.
        if (!ParseNumber(std::string_view(text), fps) || !game::FrameRateCap::IsChoice(fps))
            return "--fps expects 30 or 60 frames per second, got " + Quoted(text);
        o.fps = fps;
    }
    if (std::string e = ReadWhole(*v.levels, "a whole number of levels >= 1", 1, INT32_MAX, o.levels); !e.empty())
        return e;
    if (v.seed->count() > 0) {
        const std::string text = v.seed->results().back();
        unsigned seed = 0;
        // An unsigned from_chars takes no minus sign, so "-1" is refused instead of wrapping to
        // 4294967295.
        if (!ParseNumber(std::string_view(text), seed))
            return "--seed expects a whole number from 0 to 4294967295, got " + Quoted(text);
        o.seed = seed;
    }
    if (v.seconds->count() > 0) {
        const std::string text = v.seconds->results().back();
        double seconds = 0.0;
        // from_chars also reads "nan" and "inf". The range is tested as a negated whole because
        // each comparison with NaN is false; written as seconds <= 0 || seconds > 3600 it would
        // let NaN through.
        if (!ParseNumber(std::string_view(text), seconds) || !(seconds > 0.0 && seconds <= kLongestRecordingSeconds))
            return "--seconds expects a number of seconds above 0 and at most 3600, got " + Quoted(text);
        o.seconds = seconds;
    }
    if (std::string e = ReadWhole(*v.progress, "a whole number of levels >= 1", 1, INT32_MAX, o.progress); !e.empty())
        return e;
    if (std::string e = ReadWhole(*v.runs, "a whole number of runs >= 1", 1, INT32_MAX, o.runs); !e.empty()) return e;
    if (std::string e = ReadWhole(*v.jobs, "a whole number of worker processes from 1 to 1024", 1, kMostJobs, o.jobs);
        !e.empty())
        return e;
    return ReadPaths(v, o);
}

// Options that make sense only together, or not at all together.
std::string CheckCombinations(const Options& o, bool windowAsked) {
    // Handled first and returned from, because the checks below would refuse the --runs, --jobs
    // and --report that belong to --balance, and --levels without --autoplay.
    if (o.balance) {
        if (o.autoplay || o.headless || o.frames || windowAsked || !o.screenshot.empty() || o.fps ||
            !o.saveDir.empty() || !o.recordAudio.empty() || !o.levelRecords.empty() || o.progress)
            return "--balance plays its own headless runs, each on a fresh save folder; it takes no --autoplay, "
                   "--headless, --frames, --window, --fullscreen, --screenshot, --fps, --save-dir, --record-audio, "
                   "--level-records or --progress";
        // RunBalance reads both values without testing them, so these two checks are what makes
        // that valid.
        if (!o.runs) return "--balance needs --runs N: how many runs to play";
        if (!o.levels) return "--balance needs --levels M: how many levels each run plays";
        return {};
    }
    if (o.runs) return "--runs needs --balance";
    if (o.jobs) return "--jobs needs --balance";
    if (!o.report.empty()) return "--report needs --balance";
    if (o.levels && !o.autoplay) return "--levels needs --autoplay or --balance";
    if (!o.levelRecords.empty() && !o.autoplay) return "--level-records needs --autoplay";
    // Only the headless run counts its levels as it goes.
    if (o.progress && !(o.autoplay && o.headless)) return "--progress needs --headless --autoplay";
    if (!o.screenshot.empty() && !o.frames) return "--screenshot needs --frames N: the frame to take";
    if (o.headless && (windowAsked || !o.screenshot.empty()))
        return "--headless has no window for --window, --fullscreen or --screenshot";
    if (o.headless && o.fps) return "--headless runs as fast as the CPU allows; --fps caps the window";
    // Each of the two options requires the other; RunAudioRecording dereferences the seconds on
    // the strength of this.
    if (!o.recordAudio.empty() && !o.seconds) return "--record-audio needs --seconds S: how long to play";
    if (o.seconds && o.recordAudio.empty()) return "--seconds needs --record-audio FILE";
    if (!o.recordAudio.empty() && (windowAsked || !o.screenshot.empty() || o.fps || o.frames))
        return "--record-audio plays without a window for --seconds; it takes no --window, --fullscreen, "
               "--screenshot, --fps or --frames";
    return {};
}
}  // namespace

// Kept by hand beside the parser: a new option, limit or default needs a change here too, for
// example the 3600 seconds, and the default seed that BalanceRunner holds.
std::string Usage() {
    return "usage: rankfire [options]\n"
           "  --help            print this help and exit\n"
           "  --headless        run without a window, stepping 1/60 s frames as fast as the CPU allows\n"
           "  --autoplay        let the scripted player play: it steers, fights and taps the finish windows\n"
           "  --levels N        with --autoplay, stop once N levels have ended (N >= 1); with --balance, levels a run\n"
           "  --frames N        stop after N frames (N >= 0)\n"
           "  --window WxH      open the window W x H points large (default 540x960)\n"
           "  --fullscreen      start full screen (F11 toggles)\n"
           "  --fps 30|60       cap the window at 30 or 60 frames per second (saves battery); later launches keep it\n"
           "  --screenshot FILE with --frames N, write frame N to FILE as PNG and exit (F12 saves one any time)\n"
           "  --seed S          seed the random generator with S (0 .. 4294967295)\n"
           "  --content DIR     read the game's content from DIR (default: the source tree's content/)\n"
           "  --save-dir DIR    keep saves in DIR (default: $XDG_DATA_HOME/rankfire or ~/.local/share/rankfire)\n"
           "  --check-content   load every scene, template and asset, print every error (exit 1) or a summary\n"
           "  --dump-scene NAME print the scene NAME as the game loads it, as JSON\n"
           "  --verbose         show info lines on stderr too; every line goes to rankfire.log in the save folder\n"
           "  --settings        print the stored settings (volumes, shake, vibration, frame rate, hand) and exit\n"
           "  --record-audio FILE with --seconds S, play without a window and write the game's sound to FILE (WAV)\n"
           "  --seconds S       how long --record-audio plays, in game seconds (0 < S <= 3600)\n"
           "  --level-records FILE with --autoplay, also write each level that ends to FILE, one JSON object a line\n"
           "  --progress N      with --headless --autoplay, print a line every N levels that end (N >= 1): the "
           "resident\n"
           "                    memory and the frames per second since the line before\n"
           "  --balance         play --runs N fresh autoplay runs of --levels M levels each in parallel, headless,\n"
           "                    and print a table per level (win rate, seconds, kills, weapon rank, health, losses)\n"
           "  --runs N          with --balance, how many runs (N >= 1); run i plays with seed S + i (--seed, default "
           "1)\n"
           "  --jobs J          with --balance, how many runs play at once (default: one per core)\n"
           "  --report FILE     with --balance, write the table to FILE as JSON too\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"rankfire"};
    // Our own help text and words; what CLI11 does not know is collected and named below.
    cli.set_help_flag();
    // Unknown arguments are gathered in remaining() instead of making parse throw, so the error
    // can name the first of them.
    cli.allow_extras();
    // A repeated option: the last one counts.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // With CLI11's own help flag removed above, this is an ordinary flag: parse does not throw for
    // it and the other arguments are still checked.
    cli.add_flag("--help,-h", o.help);
    cli.add_flag("--headless", o.headless);
    cli.add_flag("--autoplay", o.autoplay);
    cli.add_flag("--check-content", o.checkContent);
    cli.add_flag("--verbose", o.verbose);
    cli.add_flag("--settings", o.printSettings);
    cli.add_flag("--balance", o.balance);
    CLI::Option* fullscreen = cli.add_flag("--fullscreen", o.fullscreen);
    // Options added by name alone are bound to no variable, so CLI11 keeps their text and converts
    // nothing. They come after option_defaults because only options added later inherit its
    // policy.
    const ValueOptions v{
        cli.add_option("--frames"),       cli.add_option("--window"),        cli.add_option("--fps"),
        cli.add_option("--levels"),       cli.add_option("--seed"),          cli.add_option("--seconds"),
        cli.add_option("--runs"),         cli.add_option("--jobs"),          cli.add_option("--content"),
        cli.add_option("--save-dir"),     cli.add_option("--dump-scene"),    cli.add_option("--screenshot"),
        cli.add_option("--record-audio"), cli.add_option("--level-records"), cli.add_option("--report"),
        cli.add_option("--progress"),
    };
    // ArgumentMismatch is a kind of ParseError, so its handler has to stand first to be reached.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& e) {
        // The only mismatch our options can have is a missing value; CLI11 names the option before the colon.
        const std::string what = e.what();
        result.error = what.substr(0, what.find(':')) + " needs a value";
        return result;
    } catch (const CLI::ParseError& e) {
        result.error = e.what();
        return result;
    }
    if (!cli.remaining().empty()) {
        result.error = "unknown argument " + Quoted(cli.remaining().front());
        return result;
    }
    result.error = ReadValues(v, o);
    // The window is judged by option counts, since --window with the default size would look the
    // same in the options as no --window.
    if (result.error.empty()) result.error = CheckCombinations(o, v.window->count() > 0 || fullscreen->count() > 0);
    return result;
}

}  // namespace app
