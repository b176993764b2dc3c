#include "app/WindowRunner.h"

#include <chrono>
#include <thread>

#include "app/WindowSession.h"

namespace app {

namespace {

// A screenshot run steps the same frames on every machine, so the picture it takes is the same too.
constexpr float kScreenshotFrameDelta = 1.0f / 60.0f;

}  // namespace

int RunWindowed(const Options& options) {
    using Clock = std::chrono::steady_clock;
    WindowSession session(options);
    auto last = Clock::now();
    const bool fixedFrames = !options.screenshot.empty();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        const auto now = Clock::now();
        const float delta = fixedFrames ? kScreenshotFrameDelta : std::chrono::duration<float>(now - last).count();
        last = now;
        const bool lastFrame = options.frames && frame + 1 == *options.frames;
        engine::FrameImage shot;
        if (!session.StepFrame(delta, lastFrame && fixedFrames ? &shot : nullptr)) break;
        if (lastFrame && fixedFrames) engine::WritePng(shot, options.screenshot);
        if (!fixedFrames && !session.HasVsync()) {
            // Without vsync, waits out the rest of the game's target frame time (none: as fast as it goes), so
            // that a window without a display's pace does not spin a core.
            const int target = session.World().Clock().TargetFrameRate();
            if (target > 0)
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(1.0 / target)));
        }
    }
    session.Quit();
    return 0;
}

}  // namespace app
