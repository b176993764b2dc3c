#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/content/ContentContext.h"
#include "engine/content/ContentError.h"

namespace engine::content {

// The deepest nesting of arrays and objects a content file may have. Scenes of the game nest about a dozen
// levels; the limit keeps every walk over a value (building objects, copying and printing values) far from
// the end of the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses the text of a content file. Malformed JSON, a number beyond what a double holds and nesting deeper
// than kMaxJsonDepth are errors of `file` (the last two with the JSON pointer of the value), never exceptions.
std::optional<Json> ParseJson(const std::string& text, const std::string& file, ErrorSink& errors);

}  // namespace engine::content
