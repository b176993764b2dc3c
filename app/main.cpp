#include <cstdio>
#include <exception>

#include "app/AudioRecordingRunner.h"
#include "app/AutoplayRunner.h"
#include "app/BalanceRunner.h"
#include "app/CommandLine.h"
#include "app/ContentTools.h"
#include "app/HeadlessRunner.h"
#include "app/SettingsCommand.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rankfire: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    // Standard output is the run's report; the log keeps info lines to its file unless asked for them.
    engine::Log::SetConsoleLevel(parsed.options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (parsed.options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.checkContent) return app::CheckContent(parsed.options);
    if (!parsed.options.dumpScene.empty()) return app::DumpScene(parsed.options);
    try {
        if (parsed.options.printSettings) return app::PrintSettings(parsed.options);
        if (parsed.options.balance) return app::RunBalance(parsed.options);
        if (!parsed.options.recordAudio.empty()) return app::RunAudioRecording(parsed.options);
        if (!parsed.options.headless) return app::RunWindowed(parsed.options);
        return parsed.options.autoplay ? app::RunAutoplay(parsed.options) : app::RunHeadless(parsed.options);
    } catch (const std::exception& e) {
        // No display for a window, a save folder that cannot be made, a store that cannot open: say what, and stop.
        std::fprintf(stderr, "rankfire: %s\n", e.what());
        return 1;
    }
}
