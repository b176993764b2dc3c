#pragma once
#include <string>

#include "engine/content/ContentError.h"

namespace app {

// What a run that cannot go on says of a load whose errors were not logged: which load failed, then every error
// on a line of its own.
std::string SceneLoadFailure(const std::string& what, const engine::content::ErrorSink& errors);

}  // namespace app
