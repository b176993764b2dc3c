#pragma once
#include <string>

#include "engine/content/ContentError.h"

namespace engine::content {

struct ContentSummary {
    int scenes = 0;
    int templates = 0;
    int assets = 0;

    std::string ToString() const;
};

// Loads every scene of the build list, every template, asset and settings resource of the content folder,
// without running any of them, and collects every error. Needs a World (the objects are built, then dropped).
ContentSummary CheckContent(ErrorSink& errors);

}  // namespace engine::content
