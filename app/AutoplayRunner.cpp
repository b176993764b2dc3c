#include "app/AutoplayRunner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/HeadlessRunner.h"
#include "app/LevelReport.h"
#include "app/ProgressReport.h"
#include "app/ScriptedPlayer.h"

namespace app {

namespace {

// Every level ends by itself well before this (its session timer wins at a minute); beyond it the content is
// broken, and an endless run would hide that.
constexpr float kLongestLevelSeconds = 600.0f;
// Frames the run goes on after the next level has started: its start-up has written the saves by then.
constexpr int kFramesIntoNextLevel = 5;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The --level-records file, opened before the first frame so that a bad path stops the run at once.
File OpenRecords(const std::string& path) {
    if (path.empty()) return File(nullptr, std::fclose);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        throw std::runtime_error("cannot write the level records to \"" + path + "\": " + std::strerror(errno));
    return File(file, std::fclose);
}

}  // namespace

int RunAutoplay(const Options& options) {
    const File records = OpenRecords(options.levelRecords);
    HeadlessSession session(options);
    engine::World& world = session.World();
    ScriptedPlayer player(session.Input(), options.seed);
    LevelReport report(stdout, records.get());
    const auto started = std::chrono::steady_clock::now();
    std::optional<ProgressReport> progress;
    if (options.progress) progress.emplace(stdout, *options.progress, started);
    int framesIntoNext = 0;
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        player.BeforeFrame(world);
        session.Step();
        report.AfterFrame(world);
        if (progress)
            progress->AfterFrame(report.LevelsEnded(), world.Clock().FrameCount(), std::chrono::steady_clock::now());
        if (options.levels && report.LevelsStarted() > *options.levels && ++framesIntoNext >= kFramesIntoNextLevel)
            break;
        if (report.InLevel() && report.LevelSeconds(world) > kLongestLevelSeconds) {
            std::fprintf(stderr, "rankfire: a level has not ended after %.0f game seconds; stopping\n",
                         kLongestLevelSeconds);
            return 1;
        }
    }
    report.Finish(world);
    world.Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("autoplay: %d levels ended, %d frames, %.1f game seconds, %.2f s wall\n", report.LevelsEnded(),
                world.Clock().FrameCount(), world.Clock().Time(), wall);
    return 0;
}

}  // namespace app
