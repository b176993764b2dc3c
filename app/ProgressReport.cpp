/*
 * Compares the ended levels with a threshold after a frame and, once it is reached, writes and
 * flushes one line and makes that frame the base of the next rate.
 */
#include "app/ProgressReport.h"

#include "app/ResidentMemory.h"

namespace app {

ProgressReport::ProgressReport(std::FILE* out, int everyLevels, Clock::time_point start)
    : _out(out), _everyLevels(everyLevels), _nextLine(everyLevels), _lastAt(start) {}

void ProgressReport::AfterFrame(int levelsEnded, int frames, Clock::time_point now) {
    if (levelsEnded < _nextLine) return;
    // Counted from the actual total, not from the threshold passed: with 100 levels per line, a
    // call at 105 sets 205.
    _nextLine = levelsEnded + _everyLevels;
    const double seconds = std::chrono::duration<double>(now - _lastAt).count();
    const double framesPerSecond = seconds > 0.0 ? (frames - _framesAtLast) / seconds : 0.0;
    const double mebibytes = static_cast<double>(ResidentBytes()) / (1024.0 * 1024.0);
    std::fprintf(_out, "progress: %d levels  %d frames  resident %.1f MiB  %.0f frames per second\n", levelsEnded,
                 frames, mebibytes, framesPerSecond);
    std::fflush(_out);
    _framesAtLast = frames;
    _lastAt = now;
}

}  // namespace app
