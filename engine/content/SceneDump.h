#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/content/ContentError.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::content {

// The objects as the game holds them, in the scene file format (template instances written out in full,
// references as paths), so a designer can see what was loaded.
Json DumpObjects(const std::vector<const SceneObject*>& roots);

// Builds the named scene aside, without running it, and dumps it; nullopt-like empty JSON with errors when it
// does not load.
Json DumpSceneFile(const std::string& name, ErrorSink& errors);

}  // namespace engine::content
