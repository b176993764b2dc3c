#pragma once
#include <optional>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    // Frames to step before exiting; none: until the game ends.
    std::optional<int> frames;
    std::optional<unsigned> seed;
};

struct ParseResult {
    Options options;
    // Empty when the arguments are good; else what is wrong with them.
    std::string error;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace app
