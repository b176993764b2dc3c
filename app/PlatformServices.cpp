#include "app/PlatformServices.h"

#include <optional>

#include "platform/Services.h"

namespace app {

namespace {
std::optional<std::filesystem::path> Explicit(const std::string& saveDir) {
    return saveDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(saveDir);
}
}  // namespace

PlatformServices::PlatformServices(const std::string& saveDir)
    : _folder(platform::SaveFolder::Open(Explicit(saveDir))),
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
}

PlatformServices::~PlatformServices() {
    platform::Services::InstallSaves(nullptr);
    platform::Services::InstallSettings(nullptr);
    platform::Services::InstallAnalytics(nullptr);
    platform::Services::InstallSocial(nullptr);
    platform::Services::InstallHaptics(nullptr);
}

}  // namespace app
