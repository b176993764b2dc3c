#pragma once
#include <chrono>
#include <cstdio>

namespace app {

// --progress N: for a long autoplay run, one line on `out` each time another N levels have ended:
//   progress: 1000 levels  171234 frames  resident 52.4 MiB  2710 frames per second
// The frames per second are those since the line before (or the start), in wall time, so that a run that slows
// down shows it where it happens; the resident memory is read from the kernel at that moment.
class ProgressReport {
public:
    using Clock = std::chrono::steady_clock;

    ProgressReport(std::FILE* out, int everyLevels, Clock::time_point start);

    // After each frame, with the levels ended so far and the world's frame count.
    void AfterFrame(int levelsEnded, int frames, Clock::time_point now);

private:
    std::FILE* _out;
    int _everyLevels;
    int _nextLine;  // the number of ended levels that writes the next line
    int _framesAtLast = 0;
    Clock::time_point _lastAt;
};

}  // namespace app
