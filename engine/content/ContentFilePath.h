#pragma once
#include <optional>
#include <string>

#include "engine/content/ContentContext.h"

namespace engine::content {

// The file a field names by its path under the content folder (a sound, a picture), as the path to open. A value
// that is no such path, or a path that leaves the folder, is an error on `ctx` and gives nothing; `kind` says
// what the field expects ("a WAV file"). The caller handles null, which names no file.
std::optional<std::string> ReadContentFilePath(const Json& j, const std::string& kind, ReadContext& ctx);

}  // namespace engine::content
