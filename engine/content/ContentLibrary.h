#pragma once
#include <map>
#include <memory>
#include <optional>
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
    // How many templates and assets may be loading inside one another at once (each reads the next through
    // an instance or a field): deeper than any content needs, shallow enough for the stack.
    static constexpr std::size_t kMaxNestedLoads = 64;

    static ContentLibrary& Get();

    // Points the library at a content folder and makes Resources load from it. Forgets what was loaded.
    void SetRoot(std::string root);
    const std::string& Root() const { return _root; }

    std::string ScenePath(const std::string& scene) const { return _root + "/scenes/" + scene + ".json"; }
    std::string BuildListPath() const { return _root + "/scenes/build.json"; }
    std::string TemplatePath(const std::string& name) const { return _root + "/templates/" + name + ".json"; }
    // The file of a scene named from outside (a tool's argument): only a file directly inside scenes/, also
    // once links are resolved. Empty, with an error, for any other name.
    std::string SceneFile(const std::string& scene, ErrorSink& errors) const;

    // The scene names of content/scenes/build.json, in build order.
    std::vector<std::string> BuildList(ErrorSink& errors) const;

    // The named asset or settings resource, loading it (and what it refers to) on first use.
    Asset* FindAsset(const std::string& name, ErrorSink& errors);
    // The named template with its prototype built in the current world. A template that failed to load gives
    // the same errors again on every later ask, without being built again, until the root is set anew.
    Template* FindTemplate(const std::string& name, ErrorSink& errors);
    // Whether the named template is being built right now (its own fields are being read).
    bool IsLoadingTemplate(const std::string& name) const { return Loading(name, true) != _loading.end(); }

    // For a template found to contain itself while it is being built: the loads from it on, back to it
    // ("A -> B -> A"), which are noted as one cycle.
    std::string NoteCycle(const std::string& templateName);
    // Whether the named template or asset failed on the same cycle as the load going on now: that this load
    // cannot use it is then no news, the cycle's own error says it all.
    bool TemplateOnCurrentCycle(const std::string& name) const { return OnCurrentCycle(name, true); }
    bool AssetOnCurrentCycle(const std::string& name) const { return OnCurrentCycle(name, false); }

    // File names (without .json) in one of the content subfolders, sorted.
    std::vector<std::string> List(const std::string& folder) const;

    // Parses a JSON file; a missing, malformed, too deeply nested or out of range file is an error naming it.
    static std::optional<Json> ReadJsonFile(const std::string& path, ErrorSink& errors);

private:
    // One template or asset being loaded; they share the stack of loads, not their names.
    struct Load {
        std::string name;
        bool isTemplate;
    };
    class LoadScope;

    std::vector<Load>::const_iterator Loading(const std::string& name, bool isTemplate) const;
    bool OnCurrentCycle(const std::string& name, bool isTemplate) const;
    std::unique_ptr<Asset> LoadAssetFile(const std::string& name, ErrorSink& errors);
    Template* LoadTemplateFile(const std::string& name, const std::string& path, ErrorSink& errors);

    std::string _root;
    std::map<std::string, std::unique_ptr<Template>> _templates;
    std::map<std::string, ErrorSink> _failedTemplates;
    // What is being loaded right now, outermost first, to turn a cycle of references into an error instead of
    // a recursion.
    std::vector<Load> _loading;
    // The cycle each template ("template:" + name) or asset was last found on.
    std::map<std::string, std::size_t> _cycleOf;
    std::size_t _cycles = 0;
};

}  // namespace engine::content
