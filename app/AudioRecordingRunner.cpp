/*
 * Steps the game headlessly for a fixed number of frames, each step wrapped in the recording's
 * BeforeStep and AfterStep, then finishes the recording, quits the world and turns the outcome
 * into an exit code.
 */
#include "app/AudioRecordingRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/MixRecording.h"
#include "app/ScriptedPlayer.h"

namespace app {

int RunAudioRecording(const Options& options) {
    HeadlessSession session(options);
    engine::World& world = session.World();
    std::optional<ScriptedPlayer> player;
    if (options.autoplay) player.emplace(session.Input(), options.seed);
    // Whole frames, at least one: the recording is as long as the game played.
    const int frames = std::max(1, static_cast<int>(std::lround(*options.seconds / HeadlessSession::kFrameDelta)));
    std::string error;
    bool saved = false;
    {
        // This scope destroys the recording before world.Quit() runs, while saved and error
        // outlive it for the report below.
        MixRecording recording(options.recordAudio);
        for (int frame = 0; frame < frames; ++frame) {
            if (player) player->BeforeFrame(world);
            recording.BeforeStep(HeadlessSession::kFrameDelta);
            session.Step();
            recording.AfterStep(world);
        }
        saved = recording.Finish(error);
    }
    world.Quit();
    if (!saved) {
        std::fprintf(stderr, "rankfire: the sound recording was not saved: %s\n", error.c_str());
        return 1;
    }
    // Shows the rounded length: asking for 0.001 s still plays one frame.
    std::printf("recorded %s: %.2f s of sound\n", options.recordAudio.c_str(), frames * HeadlessSession::kFrameDelta);
    return 0;
}

}  // namespace app
