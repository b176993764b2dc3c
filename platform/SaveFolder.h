#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The folder the save files live in. It is resolved once at launch and created when missing, so every store
// opened under it can assume the folder exists.
class SaveFolder {
public:
    // The explicit folder (the command line's --save-dir) when given and not empty, else
    // $XDG_DATA_HOME/rankfire, else $HOME/.local/share/rankfire. Only reads the environment; touches nothing on
    // disk.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

    // Locates the folder and creates it with its parents when missing. An engine::Failure naming the path and
    // the OS error when it cannot be created or is not a directory.
    static SaveFolder Open(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }

private:
    explicit SaveFolder(std::filesystem::path path) : _path(std::move(path)) {}

    std::filesystem::path _path;
};

}  // namespace platform
