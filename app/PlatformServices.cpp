/*
 * Opens the save folder, builds the services on files inside it and registers their addresses with
 * platform::Services for as long as this object lives. The constructor installs, then reports any
 * store that cannot keep its data; the destructor uninstalls, then reports once more. Both reports
 * take their reasons from the two databases.
 */
#include "app/PlatformServices.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Services.h"

namespace app {

namespace {
std::optional<std::filesystem::path> Explicit(const std::string& saveDir) {
    return saveDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(saveDir);
}
}  // namespace

// Members initialise in the order the header declares them, so _folder must stay ahead of
// everything that takes a file from it, and _events ahead of _analytics and _social.
PlatformServices::PlatformServices(const std::string& saveDir, std::FILE* notices)
    : _notices(notices),
      _folder(platform::SaveFolder::Open(Explicit(saveDir))),
      _log(_folder.File(platform::LogFile::kFileName)),
      _saves(_folder.File(platform::SqliteSaveStore::kFileName)),
      _settings(_folder.File(platform::SqliteStoredSettings::kFileName)),
      _events(_folder.File(platform::JsonLinesAnalytics::kFileName)),
      _analytics(_events),
      _social(_events) {
    platform::Services::InstallSaves(&_saves);
    platform::Services::InstallSettings(&_settings);
    platform::Services::InstallAnalytics(&_analytics);
    platform::Services::InstallSocial(&_social);
    platform::Services::InstallHaptics(&_haptics);
    TellWhatIsNotSaved(/*atEnd=*/false);
}

PlatformServices::~PlatformServices() {
    platform::Services::InstallSaves(nullptr);
    platform::Services::InstallSettings(nullptr);
    platform::Services::InstallAnalytics(nullptr);
    platform::Services::InstallSocial(nullptr);
    platform::Services::InstallHaptics(nullptr);
    // Members are destroyed only after this body, so the databases can still be asked here.
    TellWhatIsNotSaved(/*atEnd=*/true);
}

void PlatformServices::TellWhatIsNotSaved(bool atEnd) const {
    // A folder that cannot be written stops both stores for one reason: it is said once.
    std::vector<std::string> told;
    for (const platform::SqliteDatabase* store : {&_saves.Database(), &_settings.Database()}) {
        // A store with no reason to give is skipped, so when neither has one nothing is printed.
        if (!store->NotSaved()) continue;
        const char* what = !atEnd              ? "nothing will be saved this session"
                           : store->Writable() ? "the latest progress was not saved"
                                               : "nothing of this session was saved";
        const std::string line = std::string("rankfire: ") + what + ": " + *store->NotSaved();
        if (std::find(told.begin(), told.end(), line) != told.end()) continue;
        told.push_back(line);
        std::fprintf(_notices, "%s\n", line.c_str());
    }
    std::fflush(_notices);
}

}  // namespace app
