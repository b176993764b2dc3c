#pragma once
#include <chrono>
#include <optional>

namespace app {

// The rate a window's frames are paced to: the player's cap, or the game's target frame rate where that is lower
// or no cap was chosen. 0 or below: unpaced.
int PacedFrameRate(std::optional<int> cap, int targetFrameRate);

// Holds a loop to at most a number of frames per second by sleeping until each frame's due time, whatever the
// display's own pace (vsync on a 60 Hz display alone would run a cap of 30 at 60). Due times follow one another by
// whole periods, so that waking a little late does not lower the rate; a frame that ran past its successor's due
// time starts the count again from now rather than hurrying the next ones to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When the next frame may start, for a frame that ended at `now`; `now` itself when unpaced.
    Clock::time_point NextDue(Clock::time_point now, int framesPerSecond);
    // Sleeps until then.
    void WaitForNextFrame(int framesPerSecond);

private:
    std::optional<Clock::time_point> _due;
};

}  // namespace app
