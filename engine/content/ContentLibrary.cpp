/*
 * Finds content by name, reads its JSON file, builds the template or asset it describes and caches
 * the result. SetRoot comes first, since every path starts with the root, and building a template
 * also needs a current World. Reading one file can ask for others, so loads nest: they share one
 * stack, which turns a reference back to a running load into an error and limits the depth.
 * Templates are kept here together with the errors of those that failed, whereas loaded assets are
 * handed to Resources. The Resolve functions serve fields being read and report to their context;
 * TemplateRef serves later use and logs its errors instead.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/JsonReader.h"
#include "engine/content/SceneBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine::content {

namespace fs = std::filesystem;

namespace {
// A name that stands for one file of a content folder: never a path into another folder.
bool IsFileName(const std::string& name) {
    // The explicit length of 3 keeps the null character among those refused; without it the string
    // would end after the backslash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
// The prefix keeps a template and an asset of the same name apart in the one map of cycles.
std::string CycleKey(const std::string& name, bool isTemplate) { return (isTemplate ? "template:" : "asset:") + name; }
}  // namespace

// Keeps a template or asset on the stack of loads while it loads, whatever way the load ends.
class ContentLibrary::LoadScope {
public:
    LoadScope(ContentLibrary& library, std::string name, bool isTemplate) : _library(library) {
        _library._loading.push_back({std::move(name), isTemplate});
    }
    // Removes whatever entry is last, so scopes must end in the reverse order of their start, as
    // locals of nested calls do.
    ~LoadScope() { _library._loading.pop_back(); }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    ContentLibrary& _library;
};

ContentLibrary& ContentLibrary::Get() {
    static ContentLibrary library;
    return library;
}

// Clearing the templates destroys them, so pointers from earlier FindTemplate calls must not be
// used afterwards. The failed ones are forgotten too, which is what lets a corrected file be read
// again. The cycle counter is not reset: numbers only need to differ from one another.
void ContentLibrary::SetRoot(std::string root) {
    _root = std::move(root);
    _templates.clear();
    _failedTemplates.clear();
    _cycleOf.clear();
    Resources::Clear();
    // The loader is given a name and no sink, so the errors of a load that starts here go to the
    // log.
    Resources::SetLoader([this](std::string_view name) -> std::unique_ptr<Asset> {
        ErrorSink errors;
        std::unique_ptr<Asset> asset = LoadAssetFile(std::string(name), errors);
        for (const ContentError& e : errors.Errors()) Log::Error(e.ToString());
        return asset;
    });
}

std::optional<Json> ContentLibrary::ReadJsonFile(const std::string& path, ErrorSink& errors) {
    // Binary mode hands the parser the bytes as they are in the file, with no line end
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(path, "", "cannot read the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), path, errors);
}

std::string ContentLibrary::SceneFile(const std::string& scene, ErrorSink& errors) const {
    const fs::path folder = fs::path(_root) / "scenes";
    const std::string path = ScenePath(scene);
    std::error_code folderError, fileError;
    // Both sides are resolved before they are compared, so a link inside the folder that leads
    // elsewhere shows a different parent. The weak form accepts a file that does not exist; that
    // error is left to whoever reads the path.
    const fs::path resolvedFolder = fs::weakly_canonical(folder, folderError);
    const fs::path resolvedFile = fs::weakly_canonical(path, fileError);
    if (!IsFileName(scene) || folderError || fileError || resolvedFile.parent_path() != resolvedFolder) {
        errors.Add(folder.string(), "",
                   "no scene \"" + scene + "\" here: a scene is named by its file directly inside this folder");
        return "";
    }
    return path;
}

// A refused entry is reported and skipped, and the others keep their order: ["A", 3, "A", "B"]
// gives A and B, with errors at /scenes/1 and /scenes/2.
std::vector<std::string> ContentLibrary::BuildList(ErrorSink& errors) const {
    std::vector<std::string> scenes;
    const std::string path = BuildListPath();
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return scenes;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        errors.Add(path, "", "expected {\"scenes\": [scene names]}");
        return scenes;
    }
    const Json& list = (*j)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) {
            errors.Add(path, at, "expected a scene name, got " + Describe(list[i]));
            continue;
        }
        const std::string name = list[i].get<std::string>();
        if (!IsFileName(name)) {
            errors.Add(path, at, "expected the name of a scene file in this folder, got " + Describe(list[i]));
            continue;
        }
        if (std::find(scenes.begin(), scenes.end(), name) != scenes.end()) {
            errors.Add(path, at, "the scene \"" + name + "\" is listed twice");
            continue;
        }
        scenes.push_back(name);
    }
    // If every entry was refused, their errors already explain the empty result, so this one is
    // meant for an empty list.
    if (scenes.empty() && errors.Empty()) errors.Add(path, "/scenes", "the build lists no scene");
    return scenes;
}

std::vector<std::string> ContentLibrary::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(_root + "/" + folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting gives the same list on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the position and not just a yes or no, because NoteCycle walks from there to the innermost
// load.
std::vector<ContentLibrary::Load>::const_iterator ContentLibrary::Loading(const std::string& name,
                                                                          bool isTemplate) const {
    return std::find_if(_loading.begin(), _loading.end(),
                        [&](const Load& l) { return l.isTemplate == isTemplate && l.name == name; });
}

// With A, B and C loading and B asked for again, the text is "B -> C -> B", and B and C get the
// same new number. A only leads into the cycle and stays unmarked, so its own failure to use B is
// still reported. The name must be on the stack; otherwise nothing is marked.
std::string ContentLibrary::NoteCycle(const std::string& templateName) {
    const std::size_t cycle = ++_cycles;
    std::string text;
    for (auto it = Loading(templateName, true); it != _loading.end(); ++it) {
        _cycleOf[CycleKey(it->name, it->isTemplate)] = cycle;
        text += it->name + " -> ";
    }
    return text + templateName;
}

// Compares the number of the failed name with that of the innermost load. Both must have one: two
// names never found on a cycle do not match.
bool ContentLibrary::OnCurrentCycle(const std::string& name, bool isTemplate) const {
    if (_loading.empty()) return false;
    auto failed = _cycleOf.find(CycleKey(name, isTemplate));
    auto current = _cycleOf.find(CycleKey(_loading.back().name, _loading.back().isTemplate));
    return failed != _cycleOf.end() && current != _cycleOf.end() && failed->second == current->second;
}

// Null with no error added means that no such asset exists, which ResolveAsset words differently
// from a file that is there but broken.
std::unique_ptr<Asset> ContentLibrary::LoadAssetFile(const std::string& name, ErrorSink& errors) {
    // Any error of the file, unknown keys included, means the asset does not load.
    const std::size_t before = errors.Count();
    if (!IsFileName(name)) return nullptr;
    const std::string inResources = _root + "/resources/" + name + ".json";
    const std::string inAssets = _root + "/assets/" + name + ".json";
    const bool r = fs::exists(inResources), a = fs::exists(inAssets);
    if (r && a) {
        errors.Add(inAssets, "", "the name \"" + name + "\" is also used by " + inResources + "; asset names are unique");
        return nullptr;
    }
    if (!r && !a) return nullptr;
    const std::string path = r ? inResources : inAssets;
    // Tested before the depth, so that a cycle is named as one and not reported as deep nesting.
    if (Loading(name, false) != _loading.end()) {
        errors.Add(path, "", "the asset \"" + name + "\" refers back to itself");
        return nullptr;
    }
    if (_loading.size() >= kMaxNestedLoads) {
        errors.Add(path, "", "templates and assets nest deeper than " + std::to_string(kMaxNestedLoads) + " files");
        return nullptr;
    }
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return nullptr;
    if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
        errors.Add(path, "", "expected {\"type\": name, \"fields\": {...}}");
        return nullptr;
    }
    // Does not stop at an unknown key: the fields are still read, so their errors appear in the
    // same pass.
    for (const auto& [key, value] : j->items())
        if (key != "type" && key != "fields") errors.Add(path, "/" + key, "unknown key \"" + key + "\" of an asset");
    const std::string typeName = (*j)["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (info == nullptr || info->kind != TypeKind::Asset || !info->createAsset) {
        errors.Add(path, "/type", info == nullptr ? "unknown asset type \"" + typeName + "\""
                                                  : "\"" + typeName + "\" is not an asset type");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = info->createAsset();
    asset->SetName(name);
    if (j->contains("fields")) {
        // Only reading the fields can start further loads, so the asset is on the stack just for
        // that.
        LoadScope loading(*this, name, false);
        ReadContext ctx(path, errors, nullptr);
        ReadContext::Scope s(ctx, "fields");
        ReadFields((*j)["fields"], info->self(asset.get()), *info, ctx);
    }
    // The sink may hold errors from before this call, so the count is compared: 2 before and 2 now
    // is a success, 3 now is a failure.
    if (errors.Count() != before) return nullptr;
    return asset;
}

Asset* ContentLibrary::FindAsset(const std::string& name, ErrorSink& errors) {
    // Resources caches what loaded; a failed load is tried again (and reported again) on the next ask.
    Asset* cached = Resources::Find(name);
    if (cached != nullptr) return cached;
    std::unique_ptr<Asset> loaded = LoadAssetFile(name, errors);
    return loaded ? &Resources::Add(std::move(loaded)) : nullptr;
}

Template* ContentLibrary::FindTemplate(const std::string& name, ErrorSink& errors) {
    auto it = _templates.find(name);
    // A cached template whose prototype is gone counts as not loaded and is built again in the
    // current world.
    if (it != _templates.end() && it->second->Prototype() != nullptr) return it->second.get();
    // Content does not change under a running game: what failed fails the same way again, quickly.
    if (auto failed = _failedTemplates.find(name); failed != _failedTemplates.end()) {
        errors.Append(failed->second);
        return nullptr;
    }
    if (!IsFileName(name)) return nullptr;
    const std::string path = TemplatePath(name);
    if (!fs::exists(path)) return nullptr;
    // Nothing is recorded as failed here: the outer load of the same name is still running and
    // records its own outcome.
    if (IsLoadingTemplate(name)) {
        errors.Add(path, "", "the template \"" + name + "\" contains itself: " + NoteCycle(name));
        return nullptr;
    }
    // Starts empty, so LoadTemplateFile can take any error in it as its own, and what is
    // remembered excludes the caller's earlier errors.
    ErrorSink own;
    Template* loaded = LoadTemplateFile(name, path, own);
    if (loaded == nullptr) _failedTemplates[name] = own;
    errors.Append(own);
    return loaded;
}

Template* ContentLibrary::LoadTemplateFile(const std::string& name, const std::string& path, ErrorSink& errors) {
    if (_loading.size() >= kMaxNestedLoads) {
        errors.Add(path, "", "templates and assets nest deeper than " + std::to_string(kMaxNestedLoads) + " files");
        return nullptr;
    }
    std::optional<Json> j = ReadJsonFile(path, errors);
    if (!j) return nullptr;

    World& world = World::Current();
    // Must be in place before the build, during which a reference to this same name has to find it
    // on the stack.
    LoadScope loading(*this, name, true);
    SceneBuilder builder(path, errors);
    World::LifecycleBatch batch(world);
    SceneObject* root = builder.BuildRoot(*j, world.PrototypeScene());
    // A root can come back although parts of it had errors; everything built is then destroyed, so
    // no partial prototype stays in the world.
    if (root == nullptr || !errors.Empty()) {
        builder.DestroyAll();
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    t->SetName(name);
    // The prototype never runs: held inactive, its copies take the written flag.
    t->rootActive = root->ActiveSelf();
    // Comes after the flag is saved; the other way round, every template would be recorded as
    // inactive.
    root->SetActive(false);
    t->prototype = Ref<SceneObject>(root);
    Template* made = t.get();
    // Replaces, and so destroys, an older entry whose prototype was gone.
    _templates[name] = std::move(t);
    return made;
}

// The separate sink tells a missing asset from a broken one. The field's own error comes first,
// then the causes, without those already reported through another field.
Asset* ResolveAsset(const std::string& name, ReadContext& ctx) {
    ContentLibrary& library = ContentLibrary::Get();
    ErrorSink errors;
    Asset* asset = library.FindAsset(name, errors);
    if (asset == nullptr && !library.AssetOnCurrentCycle(name))
        ctx.Error(errors.Empty() ? "no asset \"" + name + "\"" : "the asset \"" + name + "\" does not load");
    ctx.Errors().AppendNew(errors);
    return asset;
}

Template* ResolveTemplate(const std::string& name, ReadContext& ctx) {
    // A template naming itself through a field (a spawner of its own kind) is being built right now: that is
    // no error, and the reference finds it by name when first used.
    ContentLibrary& library = ContentLibrary::Get();
    if (library.IsLoadingTemplate(name)) return nullptr;
    ErrorSink errors;
    Template* t = library.FindTemplate(name, errors);
    if (t == nullptr && !library.TemplateOnCurrentCycle(name))
        ctx.Error(errors.Empty() ? "no template \"" + name + "\"" : "the template \"" + name + "\" does not load");
    ctx.Errors().AppendNew(errors);
    return t;
}

// Falls back to the name when the reference is empty or its prototype is gone. The result is not
// stored, so such a reference is looked up on each call.
Template* TemplateRef::Get() const {
    if (Template* live = ref.Get(); live && live->Prototype()) return live;
    if (name.empty()) return nullptr;
    ErrorSink errors;
    Template* t = ContentLibrary::Get().FindTemplate(name, errors);
    for (const ContentError& e : errors.Errors()) Log::Error(e.ToString());
    return t;
}

// For callers that cannot go on without the template: an empty name, a missing file and a failed
// load all end in the same Failure.
SceneObject& TemplateRef::RequirePrototype(std::string_view role) const {
    const Template* t = Get();
    SceneObject* prototype = t ? t->Prototype() : nullptr;
    if (prototype == nullptr) throw Failure("the " + std::string(role) + " template \"" + name + "\" is missing");
    return *prototype;
}

}  // namespace engine::content
