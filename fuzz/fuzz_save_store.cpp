// Opening the game's two stores on a file of arbitrary bytes: the input is written as saves.db and as
// settings.db, each store is opened on it, the game's keys are read (also as the wrong type) and written the
// way a launch writes them, and the store is closed.
//
// A damaged or foreign file is moved aside and a fresh one starts; a file that cannot be opened at all is an
// engine::Failure. Both are expected outcomes. Any other exception, a crash, a leak or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "FuzzFiles.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "platform/SqliteSaveStore.h"
#include "platform/SqliteStoredSettings.h"

namespace {

namespace fs = std::filesystem;

void UseSaves(const fs::path& file) {
    platform::SqliteSaveStore saves(file);
    for (const char* key : {"PassedLevels", "CompletedLevelsPerSession", "ReloadsCount", "CompletedLevelsCount"})
        (void)saves.LoadInt(key, 0);
    (void)saves.LoadInt("LastSceneNumber", 1);
    (void)saves.LoadString("LastSelectableSkinName", "guy");
    // A key read as another type than it holds is a mismatch the store reports, not a value.
    (void)saves.LoadString("PassedLevels", "");
    (void)saves.LoadBoolMap("LastSceneNumber", {});
    platform::BoolMap skins{{"guy", true}};
    if (saves.HasKey("SkinsTable")) skins = saves.LoadBoolMap("SkinsTable", skins);
    // What every launch and a skin purchase write.
    // The seed counter wraps, as the game's seeding does.
    saves.SaveInt("_seed", static_cast<int32_t>(static_cast<uint32_t>(saves.LoadInt("_seed", 0)) + 1u));
    skins["ninja"] = true;
    saves.SaveBoolMap("SkinsTable", skins);
}

void UseSettings(const fs::path& file) {
    platform::SqliteStoredSettings settings(file);
    const int32_t money = settings.GetInt("Money");
    (void)settings.HasKey("Money");
    settings.SetInt("Money", money / 2 + 1);
}

template <typename Use>
void Open(const Use& use, const fs::path& file) {
    try {
        use(file);
    } catch (const engine::Failure&) {
        // A file SQLite cannot open or write: the store says so, and the game stops with that message.
    }
}

// Everything a run leaves: the two files, their -wal, -shm and -journal, and what was moved aside.
void Empty(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A moved-aside file is logged; a line per input would only slow the run down.
    engine::Log::SetConsoleMuted(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path folder = fuzz::MakeScratchFolder("rankfire-fuzz-saves");
    const fs::path saves = folder / platform::SqliteSaveStore::kFileName;
    const fs::path settings = folder / platform::SqliteStoredSettings::kFileName;
    fuzz::WriteFile(saves, data, size);
    fuzz::WriteFile(settings, data, size);
    Open(UseSaves, saves);
    Open(UseSettings, settings);
    Empty(folder);
    return 0;
}
