#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentContext.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"
#include "engine/core/Asset.h"

namespace engine::content {

// The game's content folder: scenes/ (with build.json), templates/, assets/ and resources/. Assets and
// settings resources share one name space (the file name); templates have their own. Loaded on demand,
// once; a file with errors loads nothing and reports every error.
class ContentLibrary {
public:
    static ContentLibrary& Get();

    // Points the library at a content folder and makes Resources load from it. Forgets what was loaded.
    void SetRoot(std::string root);
    const std::string& Root() const { return _root; }

    std::string ScenePath(const std::string& scene) const { return _root + "/scenes/" + scene + ".json"; }
    std::string BuildListPath() const { return _root + "/scenes/build.json"; }
    std::string TemplatePath(const std::string& name) const { return _root + "/templates/" + name + ".json"; }

    // The scene names of content/scenes/build.json, in build order.
    std::vector<std::string> BuildList(ErrorSink& errors) const;

    // The named asset or settings resource, loading it (and what it refers to) on first use.
    Asset* FindAsset(const std::string& name, ErrorSink& errors);
    // The named template with its prototype built in the current world.
    Template* FindTemplate(const std::string& name, ErrorSink& errors);
    // Whether the named template is being built right now (its own fields are being read).
    bool IsLoadingTemplate(const std::string& name) const { return _loading.contains("template:" + name); }

    // File names (without .json) in one of the content subfolders, sorted.
    std::vector<std::string> List(const std::string& folder) const;

    // Parses a JSON file; a missing or malformed file is an error naming it.
    static std::optional<Json> ReadJsonFile(const std::string& path, ErrorSink& errors);

private:
    std::unique_ptr<Asset> LoadAssetFile(const std::string& name, ErrorSink& errors);

    std::string _root;
    std::map<std::string, std::unique_ptr<Template>> _templates;
    // Names being loaded right now, to turn a cycle of references into an error instead of a recursion.
    std::set<std::string> _loading;
};

}  // namespace engine::content
