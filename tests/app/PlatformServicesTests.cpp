// What the player is told when progress cannot be saved: at the start of the session and again at its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/PlatformServices.h"
#include "engine/core/Log.h"
#include "platform/FailingDisk.h"
#include "platform/PlatformTestSupport.h"
#include "platform/Services.h"

namespace {

namespace fs = std::filesystem;
using platformtest::AsUnprivilegedUser;
using platformtest::FailingDisk;
using platformtest::ScopedPermissions;
using platformtest::TempDir;

// The notices written while it lives, by line.
class Notices {
public:
    Notices() : _file(open_memstream(&_buffer, &_size)) {}
    ~Notices() {
        // Closing comes first because it flushes and may still move the buffer. The buffer that
        // open_memstream allocates belongs to the caller, hence the free.
        std::fclose(_file);
        std::free(_buffer);
    }
    // A copy would close the stream and free the buffer a second time.
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    std::FILE* File() { return _file; }
    // The lines written since the last call.
    std::vector<std::string> Take() {
        // open_memstream brings _buffer and _size up to date only on a flush or close, so they
        // must not be read before this.
        std::fflush(_file);
        const std::string text(_buffer, _size);
        std::vector<std::string> lines = platformtest::Lines(text.substr(_taken));
        _taken = text.size();
        return lines;
    }

private:
    char* _buffer = nullptr;
    size_t _size = 0;
    size_t _taken = 0;
    // Declared last because members are initialised in this order: the initial values of _buffer
    // and _size must be set before open_memstream is given their addresses, or they would
    // overwrite what it stored there.
    std::FILE* _file;
};

// Leaves a save folder with real files in it. The services end with the call, before the caller
// changes any permissions, and their notices go to stderr so that they don't mix with the ones
// under test.
void WriteProgress(const fs::path& dir, int32_t passedLevels) {
    app::PlatformServices services(dir.string(), stderr);
    platform::Services::Saves().SaveInt("PassedLevels", passedLevels);
}

TEST(PlatformServices, ASaveThatCannotBeWrittenIsToldAtTheStartAndTheEndAndPlayedFromItsValues) {
    using fs::perms;
    // `make` spoils a folder that already holds progress; `cause` gives the words that both the
    // opening and the closing notice must end with.
    struct Case {
        std::string name;
        std::function<void(const fs::path& dir)> make;
        std::function<std::string(const fs::path& dir)> cause;
    };
    const std::string keep = ": make it writable to keep your progress";
    const std::vector<Case> cases = {
        {"read-only save file",
         [](const fs::path& dir) {
             // Reading is left to owner and others alike and writing to neither. The settings file
             // stays writable, so the save file alone is the cause.
             fs::permissions(dir / "saves.db", perms::owner_read | perms::others_read);
             fs::permissions(dir / "settings.db", perms::all);
         },
         [&](const fs::path& dir) {
             return "\"" + (dir / "saves.db").string() + "\" is read-only (" + std::strerror(EACCES) + ")" + keep;
         }},
        // Both stores stop for it, and it is said once.
        {"read-only folder",
         [](const fs::path& dir) { fs::permissions(dir, perms::owner_all | perms::others_read | perms::others_exec); },
         [&](const fs::path& dir) {
             return "the save folder \"" + dir.string() + "\" is not writable (" + std::strerror(EACCES) + ")" + keep;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteProgress(dir.Path(), 7);
        // Opens the folder to other users before `make` runs. The other way round it would undo
        // the read-only folder case.
        ScopedPermissions traversable(dir.Path(), perms::all);
        c.make(dir.Path());
        Notices notices;
        engine::CapturingSink log;
        {
            // Declared before the services so that it outlives them: their destructor, which
            // writes the closing notice, still runs as this user.
            AsUnprivilegedUser user;
            app::PlatformServices services(dir.Path().string(), notices.File());
            // Taking the opening notice here also clears it, so the check after the block sees the
            // closing one alone.
            EXPECT_EQ(notices.Take(),
                      std::vector<std::string>{"rankfire: nothing will be saved this session: " + c.cause(dir.Path())});
            // The 7 was stored by WriteProgress, so the old progress is still read although
            // nothing can be written.
            EXPECT_EQ(platform::Services::Saves().LoadInt("PassedLevels", 0), 7);
            platform::Services::Saves().SaveInt("PassedLevels", 8);
            platform::Services::Settings().SetInt("Money", 50);
        }
        EXPECT_EQ(notices.Take(),
                  std::vector<std::string>{"rankfire: nothing of this session was saved: " + c.cause(dir.Path())});
    }
}

TEST(PlatformServices, ProgressAFullDiskKeptOutOfTheFileIsToldAtTheEndUnlessSavedLater) {
    for (const bool spaceComesBack : {false, true}) {
        SCOPED_TRACE(spaceComesBack ? "space comes back" : "the disk stays full");
        TempDir dir;
        Notices notices;
        engine::CapturingSink log;
        {
            // The disk is made before the services and destroyed after them, so its last state
            // still holds while they shut down.
            FailingDisk disk;
            app::PlatformServices services(dir.Path().string(), notices.File());
            EXPECT_EQ(notices.Take(), std::vector<std::string>{});
            // The disk fills up only after the services have opened their files, which is why no
            // notice was due at the start.
            disk.Set(FailingDisk::State::Full);
            platform::Services::Saves().SaveInt("PassedLevels", 3);
            if (spaceComesBack) disk.Set(FailingDisk::State::Working);
            // With space back, this later save also brings the earlier PassedLevels into the file,
            // so the end is silent. On a full disk both saves fail, yet one line is expected.
            platform::Services::Saves().SaveInt("LastSceneNumber", 4);
        }
        const std::vector<std::string> expected =
            spaceComesBack ? std::vector<std::string>{}
                           : std::vector<std::string>{"rankfire: the latest progress was not saved: \"" +
                                                      (dir / "saves.db").string() +
                                                      "\" cannot be written: no space left on the disk: free some "
                                                      "space to keep your progress"};
        EXPECT_EQ(notices.Take(), expected);
    }
}

}  // namespace
