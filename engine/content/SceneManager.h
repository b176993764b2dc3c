#pragma once
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Event.h"

namespace engine::content {

// Loads the scenes of the build list. A load replaces the loaded scenes (their objects destroyed with their
// notifications) and takes effect at the end of the frame; a scene with bad content does not load at all
// (every error is logged) and the current one stays. Objects marked to survive scene changes stay.
class SceneManager {
public:
    SceneManager() = delete;

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    // Raised at the end of the frame when a scene that LoadScene asked for did not load, after its errors are
    // logged: the scene's name and every error. Whoever asked for it learns that it is still where it was.
    static Event<const std::string&, const ErrorSink&>& LoadFailed();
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
