#pragma once
#include <memory>
#include <string>

#include "platform/JsonLinesAnalytics.h"
#include "platform/JsonLinesWriter.h"
#include "platform/LogFile.h"
#include "platform/OfflineSocialSdk.h"
#include "platform/RecordingHaptics.h"
#include "platform/SaveFolder.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"

namespace app {

// The real platform services of one run, opened in the save folder and installed for the game; uninstalled
// when this goes.
class PlatformServices {
public:
    // An empty saveDir means the user's data folder.
    explicit PlatformServices(const std::string& saveDir);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    const platform::SaveFolder& Folder() const { return _folder; }

private:
    platform::SaveFolder _folder;
    // Next to the saves, and first after the folder, so the stores' own messages reach it.
    platform::LogFile _log;
    platform::SqliteSaveStore _saves;
    platform::SqliteStoredSettings _settings;
    platform::JsonLinesWriter _events;
    platform::JsonLinesAnalytics _analytics;
    platform::OfflineSocialSdk _social;
    platform::RecordingHaptics _haptics;
};

}  // namespace app
