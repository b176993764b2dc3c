#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonLinesWriter.h"
#include "platform/LogFile.h"
#include "platform/OfflineSocialSdk.h"
#include "platform/ControllerRumbleHaptics.h"
#include "platform/SaveFolder.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"

namespace app {

// The real platform services of one run, opened in the save folder and installed for the game; uninstalled
// when this goes.
//
// When progress cannot be saved, the player is told on notices (stderr) at the start, why and what to do, and
// again at the end, where they look when the game stops: a session never ends as if it had been kept.
class PlatformServices {
public:
    // An empty saveDir means the user's data folder.
    explicit PlatformServices(const std::string& saveDir, std::FILE* notices = stderr);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const platform::SaveFolder& Folder() const { return _folder; }

private:
    void TellWhatIsNotSaved(bool atEnd) const;

    std::FILE* _notices;
    platform::SaveFolder _folder;
    // Next to the saves, and first after the folder, so the stores' own messages reach it.
    platform::LogFile _log;
    platform::SqliteSaveStore _saves;
    platform::SqliteStoredSettings _settings;
    platform::JsonLinesWriter _events;
    platform::JsonLinesAnalytics _analytics;
    platform::OfflineSocialSdk _social;
    platform::ControllerRumbleHaptics _haptics;
};

}  // namespace app
