/*
 * Turns a scene name or build index into a running scene, replacing the loaded ones only after the
 * new one was built without errors. Deferred requests run LoadSceneNow at the end of the frame and
 * report its failure by log and event. The build list is read once into static state, together
 * with its errors, and LoadSceneNow refuses every scene while that state holds any.
 */
#include "engine/content/SceneManager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::content {

namespace {
struct BuildState {
    std::vector<std::string> scenes;
    // What was wrong with build.json: no scene loads from a build list with errors.
    ErrorSink errors;
    bool loaded = false;
};
BuildState& State() {
    static BuildState state;
    return state;
}
void LogAll(const ErrorSink& errors) {
    for (const ContentError& e : errors.Errors()) Log::Error(e.ToString());
}
}  // namespace

const std::vector<std::string>& SceneManager::BuildList() {
    BuildState& s = State();
    if (!s.loaded) {
        s.scenes = ContentLibrary::Get().BuildList(s.errors);
        LogAll(s.errors);
        // Set even when the read had errors, so they are logged once and the list is not read
        // again until Reset.
        s.loaded = true;
    }
    return s.scenes;
}

void SceneManager::Reset() { State() = {}; }

int SceneManager::SceneCount() { return static_cast<int>(BuildList().size()); }

void SceneManager::LoadScene(const std::string& name) {
    // The name is captured by value because the caller's string may be gone when the frame ends.
    World::Current().AtEndOfFrame([name] {
        ErrorSink errors;
        if (!LoadSceneNow(name, errors)) {
            Log::Error("The scene \"" + name + "\" did not load; the current scene stays.");
            LogAll(errors);
            LoadFailed().Invoke(name, errors);
        }
    });
}

Event<const std::string&, const ErrorSink&>& SceneManager::LoadFailed() {
    static Event<const std::string&, const ErrorSink&> loadFailed;
    return loadFailed;
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("No scene has the build index " + std::to_string(buildIndex) + " (the build lists " +
                   std::to_string(scenes.size()) + ").");
        return;
    }
    LoadScene(scenes[static_cast<std::size_t>(buildIndex)]);
}

bool SceneManager::LoadSceneNow(const std::string& name, ErrorSink& errors) {
    // The sink may already hold errors from the caller, so only growth counts as failure: 2 before
    // and 2 after is a success.
    const std::size_t before = errors.Count();
    const auto& scenes = BuildList();
    if (!State().errors.Empty()) {
        errors.Append(State().errors);
        return false;
    }
    auto listed = std::find(scenes.begin(), scenes.end(), name);
    if (listed == scenes.end()) {
        errors.Add(ContentLibrary::Get().BuildListPath(), "/scenes", "the build lists no scene \"" + name + "\"");
        return false;
    }
    const std::string path = ContentLibrary::Get().ScenePath(name);
    std::optional<Json> j = ContentLibrary::ReadJsonFile(path, errors);
    if (!j) return false;
    if (!j->is_object() || !j->contains("objects")) {
        errors.Add(path, "", "expected {\"objects\": [...]}");
        return false;
    }
    // An unknown key does not return at once: building goes on so that its errors join the same
    // report, and the count check below then refuses the scene.
    for (const auto& [key, value] : j->items())
        if (key != "objects") errors.Add(path, "/" + key, "unknown key \"" + key + "\" of a scene");

    World& world = World::Current();
    // The build index is the position in the list: the third name gets 2.
    auto staged = std::make_unique<Scene>(name, static_cast<int>(listed - scenes.begin()));
    // Declared after the staged scene, so that it closes before that pointer is released, and on
    // failure only after DestroyAll has run.
    World::LifecycleBatch batch(world);
    SceneBuilder builder(path, errors);
    builder.BuildScene((*j)["objects"], "/objects", *staged);
    if (errors.Count() != before) {
        builder.DestroyAll();
        return false;
    }
    // The old scenes go first, with their notifications; the new one wakes when the batch closes.
    while (world.LoadedSceneCount() > 0) world.UnloadScene(world.LoadedScene(world.LoadedSceneCount() - 1));
    world.AttachScene(std::move(staged));
    return true;
}

std::string SceneManager::ActiveSceneName() { return World::Current().ActiveScene().GetName(); }

int SceneManager::ActiveSceneBuildIndex() { return World::Current().ActiveScene().GetBuildIndex(); }

}  // namespace engine::content
