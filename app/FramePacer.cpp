/*
 * Turns a frame rate into due times on a steady clock and sleeps until them.
 */
#include "app/FramePacer.h"

#include <thread>

namespace app {

int PacedFrameRate(std::optional<int> cap, int targetFrameRate) {
    if (!cap || *cap <= 0) return targetFrameRate;
    // A target of 0 sets no limit: cap 60 with target 0 gives 60, with target 30 it gives 30.
    return targetFrameRate > 0 && targetFrameRate < *cap ? targetFrameRate : *cap;
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        _due.reset();
        return now;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    _due = _due ? *_due + period : now + period;
    // With a 20 ms period and 100 ms due last, a frame ending at 105 waits until 120, one ending
    // at 130 starts at once.
    if (*_due < now) _due = now;
    return *_due;
}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    std::this_thread::sleep_until(NextDue(Clock::now(), framesPerSecond));
}

}  // namespace app
