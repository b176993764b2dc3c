#include "app/WindowRunner.h"

#include <chrono>

#include "app/FramePacer.h"
#include "app/WindowSession.h"

namespace app {

namespace {

// A screenshot run steps the same frames on every machine, so the picture it takes is the same too.
constexpr float kScreenshotFrameDelta = 1.0f / 60.0f;

}  // namespace

int RunWindowed(const Options& options) {
    using Clock = std::chrono::steady_clock;
    WindowSession session(options);
    FramePacer pacer;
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
        // Paced with or without vsync: the display's rate is no cap, and a window without vsync must not spin a
        // core. A screenshot run goes as fast as it can.
        if (!fixedFrames)
            pacer.WaitForNextFrame(PacedFrameRate(session.FrameRateCap(), session.World().Clock().TargetFrameRate()));
    }
    session.Quit();
    return 0;
}

}  // namespace app
