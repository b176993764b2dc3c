#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "game/persistence/FrameRateCap.h"

namespace app {

namespace {
// An hour of 16-bit stereo is 600 MB: longer is a mistake, not a recording.
constexpr double kLongestRecordingSeconds = 3600.0;

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
// "WxH", both whole numbers in 64 .. 16384.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    return width >= 64 && width <= 16384 && height >= 64 && height <= 16384;
}
}  // namespace

std::string Usage() {
    return "usage: rankfire [options]\n"
           "  --help            print this help and exit\n"
           "  --headless        run without a window, stepping 1/60 s frames as fast as the CPU allows\n"
           "  --autoplay        let the scripted player play: it steers, fights and taps the finish windows\n"
           "  --levels N        with --autoplay, stop once N levels have ended (N >= 1)\n"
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
           "  --seconds S       how long --record-audio plays, in game seconds (0 < S <= 3600)\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult result;
    Options& o = result.options;
    bool windowAsked = false;  // --window or --fullscreen, which mean nothing headless
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                result.error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return result;
            int frames = 0;
            if (!ParseNumber(v, frames) || frames < 0) {
                result.error = "--frames expects a whole number of frames >= 0, got \"" + std::string(v) + "\"";
                return result;
            }
            o.frames = frames;
        } else if (arg == "--window") {
            if (!value(v)) return result;
            if (!ParseWindowSize(v, o.windowWidth, o.windowHeight)) {
                result.error = "--window expects WIDTHxHEIGHT, each from 64 to 16384, got \"" + std::string(v) + "\"";
                return result;
            }
            windowAsked = true;
        } else if (arg == "--fps") {
            if (!value(v)) return result;
            int fps = 0;
            if (!ParseNumber(v, fps) || !game::FrameRateCap::IsChoice(fps)) {
                result.error = "--fps expects 30 or 60 frames per second, got \"" + std::string(v) + "\"";
                return result;
            }
            o.fps = fps;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
            windowAsked = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--levels") {
            if (!value(v)) return result;
            int levels = 0;
            if (!ParseNumber(v, levels) || levels < 1) {
                result.error = "--levels expects a whole number of levels >= 1, got \"" + std::string(v) + "\"";
                return result;
            }
            o.levels = levels;
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            unsigned seed = 0;
            if (!ParseNumber(v, seed)) {
                result.error = "--seed expects a whole number from 0 to 4294967295, got \"" + std::string(v) + "\"";
                return result;
            }
            o.seed = seed;
        } else if (arg == "--seconds") {
            if (!value(v)) return result;
            double seconds = 0.0;
            if (!ParseNumber(v, seconds) || !(seconds > 0.0 && seconds <= kLongestRecordingSeconds)) {
                result.error = "--seconds expects a number of seconds above 0 and at most 3600, got \"" +
                               std::string(v) + "\"";
                return result;
            }
            o.seconds = seconds;
        } else if (arg == "--content" || arg == "--save-dir" || arg == "--dump-scene" || arg == "--screenshot" ||
                   arg == "--record-audio") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = std::string(arg) + " needs a non-empty value";
                return result;
            }
            (arg == "--content"        ? o.contentDir
             : arg == "--save-dir"     ? o.saveDir
             : arg == "--screenshot"   ? o.screenshot
             : arg == "--record-audio" ? o.recordAudio
                                       : o.dumpScene) = std::string(v);
        } else if (arg == "--check-content") {
            o.checkContent = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--settings") {
            o.printSettings = true;
        } else {
            result.error = "unknown argument \"" + std::string(arg) + "\"";
            return result;
        }
    }
    if (o.levels && !o.autoplay) result.error = "--levels needs --autoplay";
    else if (!o.screenshot.empty() && !o.frames) result.error = "--screenshot needs --frames N: the frame to take";
    else if (o.headless && (windowAsked || !o.screenshot.empty()))
        result.error = "--headless has no window for --window, --fullscreen or --screenshot";
    else if (o.headless && o.fps)
        result.error = "--headless runs as fast as the CPU allows; --fps caps the window";
    else if (!o.recordAudio.empty() && !o.seconds) result.error = "--record-audio needs --seconds S: how long to play";
    else if (o.seconds && o.recordAudio.empty()) result.error = "--seconds needs --record-audio FILE";
    else if (!o.recordAudio.empty() && (windowAsked || !o.screenshot.empty() || o.fps || o.frames))
        result.error = "--record-audio plays without a window for --seconds; it takes no --window, --fullscreen, "
                       "--screenshot, --fps or --frames";
    return result;
}

}  // namespace app
