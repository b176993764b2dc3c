/*
 * Turns the text of a JSON field into a path to open under the library's root, once that text is
 * shown to stay inside the content folder.
 */
#include "engine/content/ContentFileCodec.h"

#include <filesystem>

#include "engine/content/ContentLibrary.h"

namespace engine::content {

std::optional<std::string> ReadContentFilePath(const Json& j, const std::string& kind, ReadContext& ctx) {
    if (!j.is_string() || j.get<std::string>().empty()) {
        ctx.Error("expected the path of " + kind + " under the content folder or null, got " + Describe(j));
        return std::nullopt;
    }
    const std::string path = j.get<std::string>();
    const std::filesystem::path relative(path);
    // Content travels as a folder: a path out of it would work on one machine only.
    const std::filesystem::path normal = relative.lexically_normal();
    // The normalized form decides: "sounds/../a.wav" becomes "a.wav" and passes, while
    // "sounds/../../a.wav" becomes "../a.wav" and is refused.
    if (relative.is_absolute() || (!normal.empty() && *normal.begin() == "..")) {
        ctx.Error("expected a path inside the content folder, got \"" + path + "\"");
        return std::nullopt;
    }
    const std::string& root = ContentLibrary::Get().Root();
    return root.empty() ? path : root + "/" + path;
}

}  // namespace engine::content
