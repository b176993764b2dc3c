/*
 * Picks the save folder from the explicit choice or the environment, then makes sure it is a
 * directory. Locate settles the path alone; Open calls it and does the disk work, throwing instead
 * of returning a folder that cannot be used.
 */
#include "platform/SaveFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Failure.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "rankfire";

// An unset or empty variable counts as absent; a relative XDG_DATA_HOME is ignored, as desktop conventions ask,
// so the saves never land relative to whatever the working directory happens to be.
std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

fs::path SaveFolder::Locate(const std::optional<fs::path>& explicitFolder) {
    // A relative folder is fixed against the working directory now, so a later change of directory
    // does not move the saves: ../b under /tmp/a becomes /tmp/b.
    if (explicitFolder && !explicitFolder->empty()) return fs::absolute(*explicitFolder).lexically_normal();
    if (auto dataHome = AbsoluteEnv("XDG_DATA_HOME")) return *dataHome / kAppFolder;
    if (auto home = AbsoluteEnv("HOME")) return *home / ".local" / "share" / kAppFolder;
    throw engine::Failure("save folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

SaveFolder SaveFolder::Open(const std::optional<fs::path>& explicitFolder) {
    fs::path path = Locate(explicitFolder);
    std::error_code ec;
    // Follows symbolic links, so a link to a directory is accepted.
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status))
            throw engine::Failure("save folder: cannot use " + Quoted(path) + ": " +
                                  std::make_error_code(std::errc::not_a_directory).message());
        return SaveFolder(path);
    }
    // Overwrites ec, which still holds the not-found result of the status call.
    fs::create_directories(path, ec);
    if (ec) throw engine::Failure("save folder: cannot create " + Quoted(path) + ": " + ec.message());
    return SaveFolder(path);
}

}  // namespace platform
