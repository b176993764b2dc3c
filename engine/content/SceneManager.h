#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine::content {

// Loads the scenes of the build list. A load replaces the loaded scenes (their objects destroyed with their
// notifications) and takes effect at the end of the frame; a scene with bad content does not load at all
// (every error is logged) and the current one stays. Objects marked to survive scene changes stay.
class SceneManager {
public:
    SceneManager() = delete;

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Now, not at the end of the frame: for start-up and tools. False with the errors when it did not load.
    static bool LoadSceneNow(const std::string& name, ErrorSink& errors);

    static std::string ActiveSceneName();
    static int ActiveSceneBuildIndex();
    // Scenes in the build list.
    static int SceneCount();
    static const std::vector<std::string>& BuildList();
    // Forgets the cached build list (after the content root changes).
    static void Reset();
};

}  // namespace engine::content
