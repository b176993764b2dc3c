#pragma once
#include <optional>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    // The scripted player plays from the boot scene.
    bool autoplay = false;
    // With autoplay: stop after this many levels have ended; none: until --frames runs out. With balance: the
    // levels of each run.
    std::optional<int> levels;
    // Frames to step before exiting; none: until the game ends.
    std::optional<int> frames;
    // The window's size in screen points, portrait like a phone unless asked otherwise.
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // The window's cap on frames per second (30 or 60), stored for later launches; none: the stored one stays.
    std::optional<int> fps;
    // A PNG of the last frame of --frames, written before exiting; empty: none.
    std::string screenshot;
    std::optional<unsigned> seed;
    // The content folder; empty: the one this build was made from.
    std::string contentDir;
    // Where saves live; empty: the user's data folder.
    std::string saveDir;
    bool checkContent = false;
    // A scene to print as JSON instead of playing.
    std::string dumpScene;
    // Info lines on the console too; they always reach the log file.
    bool verbose = false;
    // Print the player's stored settings, one "name value" a line, and exit.
    bool printSettings = false;
    // Play without a window for --seconds, mixing the game's sound offline into this WAV file; empty: none.
    std::string recordAudio;
    std::optional<double> seconds;
    // With autoplay: each level that ends is also written to this file as a JSON line; empty: none.
    std::string levelRecords;
    // With autoplay: after every this many levels that end, a line with the resident memory and the frames per
    // second since the line before; none: no such lines.
    std::optional<int> progress;
    // Play `runs` fresh autoplay runs of `levels` levels in `jobs` worker processes at once and print a table
    // per level; `report` gets it as JSON too (empty: none).
    bool balance = false;
    std::optional<int> runs;
    std::optional<int> jobs;
    std::string report;
};

struct ParseResult {
    Options options;
    // Empty when the arguments are good; else what is wrong with them.
    std::string error;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace app
