/*
 * Prints the stored comfort settings, one per line, after building the platform services on the
 * chosen save folder.
 */
#include "app/SettingsCommand.h"

#include "app/PlatformServices.h"
#include "game/persistence/ComfortSettings.h"

namespace app {

int PrintSettings(const Options& options, std::FILE* out) {
    const PlatformServices services(options.saveDir);
    for (const std::string& line : game::ComfortSettings::Stored().Lines()) std::fprintf(out, "%s\n", line.c_str());
    return 0;
}

}  // namespace app
