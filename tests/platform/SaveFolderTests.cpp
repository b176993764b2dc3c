/*
 * Checks how the save folder is chosen, created and refused. A table of cases sets the two
 * environment variables and an optional explicit folder, opens the save folder and compares the
 * result with a path inside a temporary folder. The environment is shared by the whole process, so
 * each override is scoped and restored before the next case. Refusals are compared as complete
 * messages, including the text of the system error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "PlatformTestSupport.h"
#include "engine/core/Failure.h"
#include "platform/SaveFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveFolder;
using platformtest::EnvOverride;
using platformtest::TempDir;

// Turns the outcome of opening into one string, so a single comparison covers both a wrong message
// and a missing exception. Exceptions of other types pass through and fail the test.
std::string FailureOf(const std::optional<fs::path>& explicitFolder) {
    try {
        SaveFolder::Open(explicitFolder);
    } catch (const engine::Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// Paths in the table are relative to the test's temporary folder; "" means given but empty.
struct Resolution {
    std::string name;
    std::optional<std::string> explicitFolder;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(SaveFolder, ResolvesFromTheCommandLineThenXdgDataHomeThenHomeAndCreatesTheFolder) {
    const std::vector<Resolution> cases = {
        {"explicit folder wins", "given/deep", "xdg", "home", "given/deep"},
        {"XDG_DATA_HOME", std::nullopt, "xdg", "home", "xdg/rankfire"},
        {"HOME when XDG_DATA_HOME is unset", std::nullopt, std::nullopt, "home", "home/.local/share/rankfire"},
        {"HOME when XDG_DATA_HOME is empty", std::nullopt, "", "home", "home/.local/share/rankfire"},
        {"an empty explicit folder counts as none", "", "xdg", "home", "xdg/rankfire"},
    };
    for (const Resolution& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Keeps three states apart: nullopt stays unset, an empty string stays empty, and other
        // values become absolute paths. Joining an empty string to the folder would wrongly turn
        // it into the folder itself.
        auto inDir = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
            if (!p) return std::nullopt;
            return p->empty() ? std::string() : (dir / *p).string();
        };
        EnvOverride xdg("XDG_DATA_HOME", inDir(c.xdgDataHome));
        EnvOverride home("HOME", inDir(c.home));
        const std::optional<fs::path> explicitFolder =
            c.explicitFolder ? std::optional<fs::path>(inDir(c.explicitFolder)) : std::nullopt;

        const SaveFolder folder = SaveFolder::Open(explicitFolder);
        EXPECT_EQ(folder.Path(), dir / c.expected);
        EXPECT_TRUE(fs::is_directory(dir / c.expected));
        EXPECT_EQ(folder.File("saves.db"), dir / c.expected / "saves.db");
        // A second launch finds the folder already there.
        EXPECT_EQ(SaveFolder::Open(explicitFolder).Path(), dir / c.expected);
    }
}

TEST(SaveFolder, ARelativeXdgDataHomeIsIgnored) {
    TempDir dir;
    EnvOverride xdg("XDG_DATA_HOME", "relative/data");
    EnvOverride home("HOME", dir.Path().string());
    EXPECT_EQ(SaveFolder::Locate(), dir / ".local/share/rankfire");
}

TEST(SaveFolder, NeitherVariableSetIsAFailure) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    EXPECT_EQ(FailureOf(std::nullopt), "save folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

TEST(SaveFolder, AFileAtThePathIsAFailureNamingIt) {
    TempDir dir;
    const fs::path file = dir / "saves-here";
    platformtest::WriteBytes(file, "keep me");
    EXPECT_EQ(FailureOf(file), "save folder: cannot use \"" + file.string() + "\": " + std::strerror(ENOTDIR));
    // The refusal must leave the player's file as it was, neither replaced nor emptied.
    EXPECT_EQ(platformtest::ReadBytes(file), "keep me");
}

TEST(SaveFolder, AFolderThatCannotBeCreatedIsAFailureWithTheOsError) {
    TempDir dir;
    platformtest::WriteBytes(dir / "plain-file", "");
    // Its parent is a regular file, so creating the folder fails with ENOTDIR whichever user runs
    // the test.
    const fs::path inside = dir / "plain-file" / "saves";
    EXPECT_EQ(FailureOf(inside), "save folder: cannot create \"" + inside.string() + "\": " + std::strerror(ENOTDIR));
}

}  // namespace
